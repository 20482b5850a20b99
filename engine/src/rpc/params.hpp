#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "rpc/rpc_error.hpp"

namespace engine::rpc {

namespace detail {

template <class T>
bool holds(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, bool>)
    return v.is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    return v.is_string();
  else if constexpr (std::is_unsigned_v<T>)
    return v.is_number_unsigned();
  else if constexpr (std::is_integral_v<T>)
    return v.is_number_integer();
  else if constexpr (std::is_floating_point_v<T>)
    return v.is_number();
  else if constexpr (std::is_same_v<T, nlohmann::json>)
    return true;
  else
    return !v.is_null();
}

template <class T>
constexpr std::string_view type_name() {
  if constexpr (std::is_same_v<T, bool>)
    return "a boolean";
  else if constexpr (std::is_same_v<T, std::string>)
    return "a string";
  else if constexpr (std::is_unsigned_v<T>)
    return "a non-negative integer";
  else if constexpr (std::is_integral_v<T>)
    return "an integer";
  else if constexpr (std::is_floating_point_v<T>)
    return "a number";
  else
    return "a value";
}

}  // namespace detail

// The parameter `name` as T. Absent or null: MISSING_PARAMETER with the name as detail; present
// with another JSON type: INVALID_INPUT_TYPE ("name must be a string").
template <class T>
T require(const nlohmann::json& params, std::string_view name) {
  auto found = params.find(name);
  if (found == params.end() || found->is_null())
    throw rpc_error(error_code::missing_parameter, std::string(name));
  if (!detail::holds<T>(*found))
    throw rpc_error(error_code::invalid_input_type,
                    std::string(name) + " must be " + std::string(detail::type_name<T>()));
  return found->get<T>();
}

// The parameter `name` as T, or `fallback` when it is absent or null; a wrong type is refused as
// in `require`.
template <class T>
T optional(const nlohmann::json& params, std::string_view name, T fallback) {
  auto found = params.find(name);
  if (found == params.end() || found->is_null()) return fallback;
  return require<T>(params, name);
}

// A path parameter: a non-empty string without NUL (a NUL would silently cut the path short in
// every system call).
std::string require_path(const nlohmann::json& params, std::string_view name);

// The string parameter `name` (`fallback` when absent or null) for a choice of which the engine
// offers only `supported`: any other value is refused with `unsupported` and the value as detail.
void require_supported(const nlohmann::json& params, std::string_view name,
                       const std::string& fallback, std::string_view supported,
                       error_code unsupported);

}  // namespace engine::rpc
