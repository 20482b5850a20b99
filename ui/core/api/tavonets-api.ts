import type { Network, NodeInfo, Peer, PeerTavoDetail, PeerTavoSummary, SuccessResult } from "../types";
import type { Request } from "./request";

// Exports never name a compression algorithm: the engine's default applies.
export function makeTavonetsApi(request: Request) {
  return {
    list: () => request<Network[]>("tavonets.list"),
    get: (networkID: string) => request<Network | null>("tavonets.get", { networkID }),
    exists: (networkID: string) => request<boolean>("tavonets.exists", { networkID }),
    add: (network: Network) => request<unknown>("tavonets.add", { network }),
    update: (network: Network) => request<unknown>("tavonets.update", { network }),
    addIfNotExists: (network: Network) => request<unknown>("tavonets.addIfNotExists", { network }),
    delete: (networkID: string) => request<unknown>("tavonets.delete", { networkID }),
    replace: (networks: Network[]) => request<unknown>("tavonets.replace", { networks }),
    setEnabled: (networkID: string, enabled: boolean) =>
      request<unknown>("tavonets.setEnabled", { networkID, enabled }),
    parseFromFile: (path: string) => request<Network[]>("tavonets.parseFromFile", { path }),
    parseFromJSON: (json: string) => request<Network[]>("tavonets.parseFromJSON", { json }),
    parseFromURL: (url: string) => request<Network[]>("tavonets.parseFromURL", { url }),
    exportToFile: (networkID: string, filePath: string, minifyJSON?: boolean, compress?: boolean) =>
      request<SuccessResult>("tavonets.exportToFile", { networkID, filePath, minifyJSON, compress }),
    exportAllToFile: (filePath: string, minifyJSON?: boolean, compress?: boolean) =>
      request<SuccessResult>("tavonets.exportAllToFile", { filePath, minifyJSON, compress }),
    getNodeInfo: () => request<NodeInfo>("tavonets.getNodeInfo"),
    getPeers: (networkID?: string) => request<Peer[]>("tavonets.getPeers", { networkID }),
    getPeerTavos: (peerID: string, networkID: string) =>
      request<{ tavos: PeerTavoSummary[] | null } | null>("tavonets.getPeerTavos", { peerID, networkID }),
    getPeerTavo: (tavoID: string, peerID: string, networkID: string) =>
      request<PeerTavoDetail>("tavonets.getPeerTavo", { tavoID, peerID, networkID }),
    addPeerTavo: (tavoID: string, peerID: string, networkID: string) =>
      request<unknown>("tavonets.addPeerTavo", { tavoID, peerID, networkID }),
    import: (networks: Network[]) => request<unknown>("tavonets.import", { networks }),
    importFromFile: (path: string, enabled = false) => request<unknown>("tavonets.importFromFile", { path, enabled }),
    connect: (networkID: string, multiaddr: string) => request<unknown>("tavonets.connect", { networkID, multiaddr }),
    findPeer: (networkID: string, peerID: string) => request<unknown>("tavonets.findPeer", { networkID, peerID }),
    getAddresses: (networkID: string) => request<unknown>("tavonets.getAddresses", { networkID }),
    getStatus: (networkID: string) => request<unknown>("tavonets.getStatus", { networkID }),
    infoAll: () => request<unknown>("tavonets.infoAll"),
  };
}
