import { peerCounts, type PeerCounts } from "./peer-counts";

export interface NetworkSummary {
  connectedNetworks: number;
  totalNetworks: number;
  totalPeers: number;
}

export function summarizePeerCounts(counts: PeerCounts): NetworkSummary {
  const values = Object.values(counts);
  return {
    connectedNetworks: values.filter((count) => count > 0).length,
    totalNetworks: values.length,
    totalPeers: values.reduce((sum, count) => sum + count, 0),
  };
}

/** Totals of the latest peer-count report, recomputed from it on every read. */
export const networkSummary = (): NetworkSummary => summarizePeerCounts(peerCounts());
