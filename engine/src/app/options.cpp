/*
 * Turns the engine's argument list into options. Each flag takes its value either after '=' or
 * from the next argument, and any other flag is rejected. Both flags are required, and the port
 * must be decimal digits in 0 to 65535.
 */
#include "app/options.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::app {

namespace {

std::optional<std::uint16_t> parse_port(const std::string& text) {
  // Digits only and at most five of them, so the value always fits in unsigned before the range
  // check. For example, "65536" passes here and fails below, while "123456" and "-1" fail here.
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<options> parse_options(std::span<const char* const> args, std::string& error) {
  std::optional<std::string> datadir;
  std::optional<std::string> port;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    auto equals = arg.find('=');
    // "--port=80" splits at the '='; a plain "--port" takes the following argument instead.
    if (arg.starts_with("--") && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "missing value for " + arg;
      return std::nullopt;
    }
    if (arg == "--datadir")
      datadir = value;
    else if (arg == "--port")
      port = value;
    else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  // An empty value such as "--datadir=" counts as missing.
  if (!datadir || datadir->empty()) {
    error = "--datadir is required";
    return std::nullopt;
  }
  if (!port) {
    error = "--port is required";
    return std::nullopt;
  }
  auto number = parse_port(*port);
  if (!number) {
    error = "--port must be a number from 0 to 65535";
    return std::nullopt;
  }
  return options{*datadir, *number};
}

}  // namespace engine::app
