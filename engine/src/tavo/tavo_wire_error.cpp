/*
 * Maps the dataset module's error codes to RPC error codes and answers a request with a captured
 * exception. wire_code is a case-by-case switch, and wire_text gives the RPC code's text as
 * rpc::to_string spells it. answer_error rethrows the held exception to recover its type and pick
 * the code and detail.
 */
#include "tavo/tavo_wire_error.hpp"

#include <nlohmann/json.hpp>

namespace engine::tavo {

rpc::error_code wire_code(tavo_errc code) {
  using rpc::error_code;
  // There is no default case, so a value outside the named enumerators leaves the switch and
  // becomes internal_error.
  switch (code) {
    case tavo_errc::not_found:
      return error_code::tavo_not_found;
    case tavo_errc::no_tavos:
      return error_code::no_tavos;
    case tavo_errc::directory_empty:
      return error_code::directory_empty;
    case tavo_errc::already_exists:
      return error_code::tavo_already_exists;
    case tavo_errc::invalid_input_type:
      return error_code::invalid_input_type;
    case tavo_errc::invalid_format:
      return error_code::tavo_invalid_format;
    case tavo_errc::missing_id:
      return error_code::tavo_missing_id;
    case tavo_errc::missing_created:
      return error_code::tavo_missing_created;
    case tavo_errc::invalid_chunk_size:
      return error_code::tavo_invalid_chunk_size;
    case tavo_errc::unsupported_checksum:
      return error_code::tavo_unsupported_checksum;
    case tavo_errc::unexpected_array:
      return error_code::tavo_unexpected_array;
    case tavo_errc::create_cancelled:
      return error_code::tavo_create_cancelled;
    case tavo_errc::path_access_denied:
      return error_code::path_access_denied;
    case tavo_errc::io_not_found:
      return error_code::io_not_found;
    case tavo_errc::disk_full:
      return error_code::disk_full;
    case tavo_errc::fs_already_exists:
      return error_code::fs_already_exists;
    case tavo_errc::fs_io:
      return error_code::fs_io;
    case tavo_errc::invalid_json:
      return error_code::invalid_json;
    case tavo_errc::missing_parameter:
      return error_code::missing_parameter;
    case tavo_errc::unsupported_compression:
      return error_code::unsupported_compression;
  }
  return error_code::internal_error;
}

std::string wire_text(tavo_errc code) {
  // This text is also what verify_queue stores as a record's error code.
  return std::string(rpc::to_string(wire_code(code)));
}

void answer_error(const rpc::responder& respond, std::exception_ptr error) {
  try {
    // The catches are tried in order, so tavo_error and rpc_error keep their own codes. Any other
    // std::exception goes out as internal_error with what().
    std::rethrow_exception(error);
  } catch (const tavo_error& e) {
    respond.error(wire_code(e.code()), e.detail());
  } catch (const rpc::rpc_error& e) {
    respond.error(e.code, e.detail);
  } catch (const std::exception& e) {
    respond.error(rpc::error_code::internal_error, e.what());
  }
}

}  // namespace engine::tavo
