import { api } from "../../core/backend-api";
import { backend } from "../../core/backend-client";
import { translateNow } from "../../core/i18n";
import { showToast } from "../../core/notifications";
import { loadSettings } from "../../core/settings";
import { checkLocalFilesystem } from "../../core/stores/local-filesystem";
import { startPeerCountTracking } from "../../core/stores/peer-count-tracking";
import { startRelayStatsFeed } from "../footer/relay-stats";
import { startSystemMeterFeed } from "../footer/system-meters";
import { playSound } from "../sound/play-sound";

const noticeEvents = ["tavonets:joined", "tavonets:left", "internet:status"] as const;

let firstRun = true;

function networkName(data: unknown): string {
  const name = (data as { name?: unknown } | null)?.name;
  return typeof name === "string" ? name : "";
}

// Listeners belong to the page and are attached once; the subscriptions belong to the connection.
function listenForNotices(): void {
  api.on("tavonets:joined", (data: unknown) =>
    showToast(
      translateNow("settings.tavoNetwork.networkConnected", {
        name: networkName(data),
      }),
      "success",
    ),
  );
  api.on("tavonets:left", (data: unknown) =>
    showToast(
      translateNow("settings.tavoNetwork.networkDisconnected", {
        name: networkName(data),
      }),
      "warning",
    ),
  );
  api.on("internet:status", (data: unknown) => {
    const online = (data as { online?: unknown } | null)?.online === true;
    if (online) showToast(translateNow("common.internetOnline"), "success");
    else showToast(translateNow("common.internetOffline"), "error");
  });
}

/** Runs every time the engine connection comes up; the first run also sets up what lives for the page. */
export async function runOnConnect(): Promise<void> {
  const first = firstRun;
  firstRun = false;
  try {
    await loadSettings();
    if (first) listenForNotices();
    for (const event of noticeEvents) await api.subscribe(event);
    if (first) await startPeerCountTracking();
  } catch (error) {
    console.error("[App] Backend initialization error:", error);
    return;
  }
  void startSystemMeterFeed();
  void startRelayStatsFeed();
  void checkLocalFilesystem(backend.apiURL);
  void playSound("welcome");
}
