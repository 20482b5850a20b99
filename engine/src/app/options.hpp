#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine::app {

// The command line: "--datadir <dir> --port <port>", in either order ("--name=value" also works).
struct options {
  std::filesystem::path datadir;
  std::uint16_t port = 0;
};

// Parsed options, or the reason they are unusable in `error`.
std::optional<options> parse_options(std::span<const char* const> args, std::string& error);

}  // namespace engine::app
