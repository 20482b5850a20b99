#pragma once

#include <filesystem>
#include <string>

#include "util/unique_fd.hpp"

namespace engine::tavo {

// Opens `relative` ("/"-separated) below `root` for reading, refusing a symbolic link anywhere on
// the way or at the end, so data read for a dataset never comes from outside its directory. An
// empty result leaves the reason in errno.
util::unique_fd open_beneath(const std::filesystem::path& root, const std::string& relative);

}  // namespace engine::tavo
