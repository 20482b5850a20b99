import { createSignal } from "solid-js";

/** Network id → number of connected peers, from the latest "peers:count" report. */
export type PeerCounts = Record<string, number>;

interface PeerCountEntry {
  networkID: string;
  count: number;
}

export const [peerCounts, setPeerCounts] = createSignal<PeerCounts>({});

export function peerCountsFromReport(report: unknown): PeerCounts {
  const counts: PeerCounts = {};
  if (!Array.isArray(report)) return counts;
  for (const entry of report as PeerCountEntry[]) {
    if (typeof entry?.networkID === "string" && typeof entry.count === "number") counts[entry.networkID] = entry.count;
  }
  return counts;
}
