/*
 * what() gets a fixed text when detail is empty; detail() stays empty.
 */
#include "tavo/tavo_error.hpp"

namespace engine::tavo {

tavo_error::tavo_error(tavo_errc code, std::string detail)
    : std::runtime_error(detail.empty() ? "dataset error" : detail),
      code_(code),
      detail_(std::move(detail)) {}

}  // namespace engine::tavo
