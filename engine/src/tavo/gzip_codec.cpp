/*
 * Compresses and inflates whole in-memory buffers as gzip through zlib. A unique_ptr whose deleter
 * calls deflateEnd or inflateEnd releases the z_stream on every exit path, thrown errors included.
 */
#include "tavo/gzip_codec.hpp"

#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "tavo/tavo_error.hpp"

namespace engine::tavo {
namespace {

constexpr int gzip_window = 15 + 16;  // zlib's way of asking for a gzip header

struct deflate_end {
  void operator()(z_stream* s) const { deflateEnd(s); }
};
struct inflate_end {
  void operator()(z_stream* s) const { inflateEnd(s); }
};

void set_input(z_stream& s, std::string_view data) {
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
}

}  // namespace

// Tests only the two gzip magic bytes; data shorter than two bytes never counts as gzip.
bool looks_gzipped(std::string_view data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
         static_cast<unsigned char>(data[1]) == 0x8b;
}

std::string gzip_compress(std::string_view data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip_window, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  std::unique_ptr<z_stream, deflate_end> guard(&stream);
  set_input(stream, data);
  // deflateBound is the largest output deflate can produce for this input, so one Z_FINISH call
  // must reach Z_STREAM_END; the string is then shrunk to the bytes actually written.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("gzip: deflate failed");
  out.resize(stream.total_out);
  return out;
}

std::string gzip_decompress(std::string_view data, std::size_t limit) {
  z_stream stream{};
  if (inflateInit2(&stream, gzip_window) != Z_OK) throw std::runtime_error("gzip: init failed");
  std::unique_ptr<z_stream, inflate_end> guard(&stream);
  set_input(stream, data);
  std::string out;
  std::array<char, 64 * 1024> buffer{};
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      throw tavo_error(tavo_errc::invalid_format, "damaged gzip data");
    }
    // Output can overshoot `limit` by at most one 64 KiB buffer before the check below refuses it.
    out.append(buffer.data(), buffer.size() - stream.avail_out);
    if (out.size() > limit) throw tavo_error(tavo_errc::invalid_format, "file too large");
    // Z_OK with all input consumed and room still left in the buffer means the input stopped
    // before the gzip stream's end.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      throw tavo_error(tavo_errc::invalid_format, "truncated gzip data");
    }
  }
  return out;
}

}  // namespace engine::tavo
