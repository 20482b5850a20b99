#include "tavo/tavo_error.hpp"

namespace engine::tavo {

std::string_view wire_code(tavo_errc code) {
  switch (code) {
    case tavo_errc::not_found:
      return "TAVO_NOT_FOUND";
    case tavo_errc::no_tavos:
      return "NO_TAVOS";
    case tavo_errc::directory_empty:
      return "DIRECTORY_EMPTY";
    case tavo_errc::already_exists:
      return "TAVO_ALREADY_EXISTS";
    case tavo_errc::invalid_input_type:
      return "INVALID_INPUT_TYPE";
    case tavo_errc::invalid_format:
      return "TAVO_INVALID_FORMAT";
    case tavo_errc::missing_id:
      return "TAVO_MISSING_ID";
    case tavo_errc::missing_created:
      return "TAVO_MISSING_CREATED";
    case tavo_errc::invalid_chunk_size:
      return "TAVO_INVALID_CHUNK_SIZE";
    case tavo_errc::unsupported_checksum:
      return "TAVO_UNSUPPORTED_CHECKSUM";
    case tavo_errc::unexpected_array:
      return "TAVO_UNEXPECTED_ARRAY";
    case tavo_errc::create_cancelled:
      return "TAVO_CREATE_CANCELLED";
    case tavo_errc::path_access_denied:
      return "PATH_ACCESS_DENIED";
    case tavo_errc::io_not_found:
      return "IO_NOT_FOUND";
    case tavo_errc::disk_full:
      return "DISK_FULL";
    case tavo_errc::fs_already_exists:
      return "FS_ALREADY_EXISTS";
    case tavo_errc::fs_io:
      return "FS_IO";
    case tavo_errc::invalid_json:
      return "INVALID_JSON";
    case tavo_errc::missing_parameter:
      return "MISSING_PARAMETER";
    case tavo_errc::unsupported_compression:
      return "UNSUPPORTED_COMPRESSION";
    case tavo_errc::http_error:
      return "HTTP_ERROR";
    case tavo_errc::internal_error:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

tavo_error::tavo_error(tavo_errc code, std::string detail)
    : std::runtime_error(detail.empty() ? std::string(wire_code(code))
                                        : std::string(wire_code(code)) + ": " + detail),
      code_(code),
      detail_(std::move(detail)) {}

}  // namespace engine::tavo
