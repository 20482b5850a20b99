/*
 * Declares the dataset error codes and the exception that carries one of them, with an optional
 * detail string that handlers can pass back to clients.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::tavo {

// The failures of the dataset module; `wire_code` (tavo_wire_error) makes them protocol codes.
enum class tavo_errc {
  not_found,
  no_tavos,
  directory_empty,
  already_exists,
  invalid_input_type,
  invalid_format,
  missing_id,
  missing_created,
  invalid_chunk_size,
  unsupported_checksum,
  unexpected_array,
  create_cancelled,
  path_access_denied,
  io_not_found,
  disk_full,
  fs_already_exists,
  fs_io,
  invalid_json,
  missing_parameter,
  unsupported_compression,
};

class tavo_error : public std::runtime_error {
 public:
  // detail defaults to empty; the code alone then identifies the failure.
  tavo_error(tavo_errc code, std::string detail = {});

  tavo_errc code() const { return code_; }
  const std::string& detail() const { return detail_; }

 private:
  tavo_errc code_;
  std::string detail_;
};

}  // namespace engine::tavo
