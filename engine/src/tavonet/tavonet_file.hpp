#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tavonet/network.hpp"

namespace engine::tavonet {

// Reads the content of a TAVONET file: plain or gzip (told by its magic bytes), holding one
// network object or an array of them. A single invalid network: NETWORK_INVALID; a list keeps
// its valid entries (the first of a repeated networkID) and fails with NO_VALID_NETWORKS when
// none is left; broken JSON or gzip: INVALID_JSON.
std::vector<network> parse_tavonet(std::string_view content);

// The text of a TAVONET file: one network as an object, or a list as an array. `enabled` is left
// out: joining is a choice of each node, not part of the network's description.
std::string serialize_network(const network& n, bool minify);
std::string serialize_networks(const std::vector<network>& list, bool minify);

}  // namespace engine::tavonet
