/*
 * Compresses and decompresses gzip data with zlib, using a local z_stream whose end call a
 * unique_ptr guard runs on every exit, including throws. Compression is one deflate call into a
 * buffer sized by deflateBound. Decompression inflates in 64 KiB chunks, enforces an output cap
 * and continues through concatenated gzip members. Failures throw gzip_error with a readable
 * message.
 */
#include "fs/gzip.hpp"

#include <zlib.h>

#include <array>
#include <memory>

namespace engine::fs {

namespace {

// In zlib, window bits 15 plus 16 selects the gzip wrapper with the largest window, rather than
// the zlib format.
constexpr int gzip_window = 15 + 16;

}  // namespace

bool is_gzip(std::string_view data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
         static_cast<unsigned char>(data[1]) == 0x8b;
}

std::string gzip_compress(std::string_view data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip_window, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw gzip_error("gzip: cannot start the compressor");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
  // deflateBound gives the worst-case output size, so one Z_FINISH call can finish and total_out
  // then trims the excess.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw gzip_error("gzip: compression failed");
  out.resize(stream.total_out);
  return out;
}

std::string gzip_decompress(std::string_view data, std::size_t max_output) {
  if (!is_gzip(data)) throw gzip_error("not gzip data");
  z_stream stream{};
  if (inflateInit2(&stream, gzip_window) != Z_OK)
    throw gzip_error("gzip: cannot start the decompressor");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  std::array<char, 64 * 1024> chunk;
  while (true) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    int rc = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    // Checked after each chunk, so the output holds at most one chunk past the cap before the
    // throw.
    if (out.size() > max_output)
      throw gzip_error("gzip data expands beyond " + std::to_string(max_output) + " bytes");
    if (rc == Z_STREAM_END) {
      // Concatenated members are one stream by the gzip format; trailing zero padding is not.
      if (stream.avail_in == 0 ||
          !is_gzip({reinterpret_cast<const char*>(stream.next_in), stream.avail_in}))
        return out;
      // Another member follows: reset and keep appending to the same output. Anything else after
      // the end, such as zero padding, is ignored.
      inflateReset(&stream);
      continue;
    }
    // Z_BUF_ERROR with all input consumed means the data stopped before the stream's end.
    if (rc == Z_BUF_ERROR && stream.avail_in == 0) throw gzip_error("gzip data is truncated");
    if (rc != Z_OK)
      throw gzip_error(std::string("gzip data is damaged: ") +
                       (stream.msg ? stream.msg : "unknown error"));
  }
}

}  // namespace engine::fs
