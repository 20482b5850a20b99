#pragma once

#include <string>
#include <system_error>

#include "rpc/rpc_error.hpp"

namespace engine::fs {

// The FS_* code for an errno value (FS_ERROR for those without a closer match).
rpc::error_code fs_error_code(int errno_value);

// An rpc_error carrying the FS_* code of `ec` and the path as detail.
rpc::rpc_error fs_error(const std::error_code& ec, const std::string& path);

}  // namespace engine::fs
