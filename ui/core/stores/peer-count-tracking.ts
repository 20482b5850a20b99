import { createEffect, createRoot, on } from "solid-js";
import { api } from "../backend-api";
import { connected } from "../backend-client";
import { peerCountsFromReport, setPeerCounts } from "./peer-counts";

const onPeerCount = (report: unknown) => setPeerCounts(peerCountsFromReport(report));
const subscribe = () => api.subscribe("peers:count").catch(() => undefined);

let users = 0;
let stopWatching: (() => void) | undefined;

/** Reference-counted: the first start listens and subscribes, and re-subscribes on every reconnection. */
export function startPeerCountTracking(): Promise<unknown> {
  users += 1;
  if (users > 1) return Promise.resolve();
  api.on("peers:count", onPeerCount);
  stopWatching = createRoot((dispose) => {
    createEffect(on(connected, (up) => up && void subscribe(), { defer: true }));
    return dispose;
  });
  return subscribe();
}

export async function stopPeerCountTracking(): Promise<void> {
  if (users === 0) return;
  users -= 1;
  if (users > 0) return;
  stopWatching?.();
  stopWatching = undefined;
  await api.unsubscribe("peers:count").catch(() => undefined);
  api.off("peers:count", onPeerCount);
  setPeerCounts({});
}
