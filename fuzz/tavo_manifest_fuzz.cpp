// libFuzzer target for the TAVO manifest reader: any bytes, plain or gzip, must either give
// manifests that survive a write and re-read unchanged, or be refused with a tavo_error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tavo/manifest_file.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/tavo_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::tavo;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto list = parse_manifests(unpack_manifest_text(std::string(text)));
    auto again = parse_manifests(manifests_text(list, true, true));
    if (again.size() != list.size()) std::abort();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (manifest_to_json(again[i]) != manifest_to_json(list[i])) std::abort();
    }
  } catch (const tavo_error&) {
  }
  return 0;
}
