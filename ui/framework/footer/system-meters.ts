import { createSignal } from "solid-js";
import { api } from "../../core/backend-api";

export interface CpuInfo {
  usage: number;
}

export interface UsageInfo {
  used: number;
  total: number;
}

export const [cpuInfo, setCpuInfo] = createSignal<CpuInfo>({ usage: 0 });
export const [ramInfo, setRamInfo] = createSignal<UsageInfo>({ used: 0, total: 0 });
export const [storageInfo, setStorageInfo] = createSignal<UsageInfo>({ used: 0, total: 0 });

const meterEvents = ["system:cpu", "system:ram", "system:storage"] as const;
let listening = false;

function listenOnce(): void {
  if (listening) return;
  listening = true;
  api.on("system:cpu", (data) => setCpuInfo(data as CpuInfo));
  api.on("system:ram", (data) => setRamInfo(data as UsageInfo));
  api.on("system:storage", (data) => setStorageInfo(data as UsageInfo));
}

/** Run at every connection: listeners once per page, subscriptions per connection, then first readings. */
export async function startSystemMeterFeed(): Promise<void> {
  listenOnce();
  for (const event of meterEvents) void api.subscribe(event).catch(() => undefined);
  void api
    .call("system.storage")
    .then((info) => setStorageInfo(info as UsageInfo))
    .catch(() => undefined);
  try {
    setRamInfo((await api.call("system.ram")) as UsageInfo);
  } catch {
    // The meter keeps its previous value until the first event.
  }
}
