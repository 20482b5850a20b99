import { createSignal } from "solid-js";
import { api } from "../../core/backend-api";

export interface RelayStats {
  reservations: number;
  activeTunnels: number;
  downloadSpeed: number;
  uploadSpeed: number;
}

export const [relayStats, setRelayStats] = createSignal<RelayStats>({
  reservations: 0,
  activeTunnels: 0,
  downloadSpeed: 0,
  uploadSpeed: 0,
});

let listening = false;

/** Run at every connection: the listener once per page, the subscription per connection, then one reading. */
export async function startRelayStatsFeed(): Promise<void> {
  if (!listening) {
    listening = true;
    api.on("relay:stats", (data) => setRelayStats(data as RelayStats));
  }
  void api.subscribe("relay:stats").catch(() => undefined);
  try {
    setRelayStats((await api.call("relay.stats")) as RelayStats);
  } catch {
    // Statistics stay as they were; the next event brings them.
  }
}
