/*
 * Writes the message, followed by ": detail" when a detail is given, then ends at once with
 * `_Exit`, so no exit handlers or destructors run.
 */
#include "app/fatal.hpp"

#include <cstdlib>
#include <iostream>

namespace quorvane {

void fatal(const std::string& message, const std::string& detail, int status) {
  std::cerr << message;
  if (!detail.empty()) std::cerr << ": " << detail;
  std::cerr << std::endl;
  std::_Exit(status);
}

}  // namespace quorvane
