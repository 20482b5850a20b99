/*
 * Walks a fixed table of method names and reasons. For each name the dispatcher does not yet
 * route, it adds a handler that answers every call with NOT_IMPLEMENTED and that name's reason.
 * Because each name is checked with contains first, handlers registered earlier by real modules
 * are never replaced. The table's string_views are turned into owned strings only when a handler
 * is actually added.
 */
#include "app/unimplemented_handlers.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "rpc/dispatcher.hpp"

namespace engine::app {

namespace {

// One row per method: the RPC name and the message sent back. The rows group by prefix (tavonets.,
// tavos., transfer., datasets.), and every row in a group shares one reason. Being constexpr over
// string literals, the table needs no construction at start-up.
constexpr std::pair<std::string_view, std::string_view> pending[] = {
    {"tavonets.getPeers", "peer connections are not implemented yet"},
    {"tavonets.getPeerTavos", "peer connections are not implemented yet"},
    {"tavonets.getPeerTavo", "peer connections are not implemented yet"},
    {"tavonets.addPeerTavo", "peer connections are not implemented yet"},
    {"tavonets.connect", "peer connections are not implemented yet"},
    {"tavonets.findPeer", "peer connections are not implemented yet"},
    {"tavonets.getAddresses", "peer connections are not implemented yet"},
    {"tavonets.getStatus", "peer connections are not implemented yet"},
    {"tavonets.infoAll", "peer connections are not implemented yet"},
    {"tavos.list", "TAVOs are not implemented yet"},
    {"tavos.get", "TAVOs are not implemented yet"},
    {"tavos.create", "TAVOs are not implemented yet"},
    {"tavos.stopCreate", "TAVOs are not implemented yet"},
    {"tavos.delete", "TAVOs are not implemented yet"},
    {"tavos.move", "TAVOs are not implemented yet"},
    {"tavos.parseFromFile", "TAVOs are not implemented yet"},
    {"tavos.parseFromJSON", "TAVOs are not implemented yet"},
    {"tavos.parseFromURL", "TAVOs are not implemented yet"},
    {"tavos.importFromJSON", "TAVOs are not implemented yet"},
    {"tavos.exportToFile", "TAVOs are not implemented yet"},
    {"tavos.exportAllToFile", "TAVOs are not implemented yet"},
    {"tavos.verify", "TAVOs are not implemented yet"},
    {"tavos.verifyAll", "TAVOs are not implemented yet"},
    {"tavos.stopVerify", "TAVOs are not implemented yet"},
    {"tavos.stopVerifyAll", "TAVOs are not implemented yet"},
    {"tavos.importFromFile", "TAVOs are not implemented yet"},
    {"tavos.importFromURL", "TAVOs are not implemented yet"},
    {"tavos.backup", "TAVOs are not implemented yet"},
    {"transfer.download", "transfers are not implemented yet"},
    {"transfer.getActiveTransfers", "transfers are not implemented yet"},
    {"transfer.enableDownload", "transfers are not implemented yet"},
    {"transfer.disableDownload", "transfers are not implemented yet"},
    {"transfer.enableUpload", "transfers are not implemented yet"},
    {"transfer.disableUpload", "transfers are not implemented yet"},
    {"transfer.findPeers", "transfers are not implemented yet"},
    {"transfer.subscribePeers", "transfers are not implemented yet"},
    {"transfer.unsubscribePeers", "transfers are not implemented yet"},
    {"datasets.getDatasets", "datasets are not implemented yet"},
    {"datasets.getDataset", "datasets are not implemented yet"},
};

}  // namespace

void register_unimplemented_handlers(rpc::dispatcher& routes) {
  for (auto [method, reason] : pending) {
    // A name that some module already routed keeps that module's handler. For example, a module
    // that routes tavos.list keeps it, and only the remaining tavos.* rows are added here.
    if (routes.contains(std::string(method))) continue;
    // The lambda owns its reason as a std::string. Every call to this method, whatever its params,
    // gets the same error code and text.
    routes.add(std::string(method), [reason = std::string(reason)](const rpc::call& c) {
      c.respond.error(rpc::error_code::not_implemented, reason);
    });
  }
}

}  // namespace engine::app
