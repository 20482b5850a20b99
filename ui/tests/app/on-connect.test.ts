import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { engineDouble, settingsTree } from "./engine-double";

const sounds: string[] = [];
vi.mock("../../framework/sound/play-sound", () => ({
  playSound: (name: string) => {
    sounds.push(name);
    return Promise.resolve();
  },
}));

const answers = {
  "settings.list": settingsTree,
  "settings.getDefaults": settingsTree,
  "system.ram": { used: 1, total: 4 },
  "system.storage": { used: 2, total: 8 },
  "relay.stats": { reservations: 1, activeTunnels: 2, downloadSpeed: 3, uploadSpeed: 4 },
  "fs.info": { localFilesystem: false, separator: "/", home: "/home/u" },
};

// Each test starts from a fresh page: the module state (first run, listeners) is per page.
async function freshPage(failing: string[] = []) {
  vi.resetModules();
  // A fresh page loads Solid afresh too; its guard against two copies on one page does not apply here.
  delete (globalThis as { Solid$$?: unknown }).Solid$$;
  const { api } = await import("../../core/backend-api");
  const engine = engineDouble(api, answers, failing);
  const { runOnConnect } = await import("../../framework/app/on-connect");
  const { notifications } = await import("../../core/notifications");
  const meters = await import("../../framework/footer/system-meters");
  const relay = await import("../../framework/footer/relay-stats");
  const { localFilesystem } = await import("../../core/stores/local-filesystem");
  const { networkSummary } = await import("../../core/stores/network-summary");
  return { engine, runOnConnect, notifications, meters, relay, localFilesystem, networkSummary };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  sounds.length = 0;
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe("on-connect sequence", () => {
  it("loads settings, subscribes, starts tracking and feeds, then plays the welcome sound", async () => {
    const page = await freshPage();
    await page.runOnConnect();
    await settle();
    const methods = page.engine.sent.map(([method]) => method);
    expect(methods.slice(0, 2).sort()).toEqual(["settings.getDefaults", "settings.list"]);
    expect(page.engine.subscribed().slice(0, 4)).toEqual([
      "tavonets:joined",
      "tavonets:left",
      "internet:status",
      "peers:count",
    ]);
    expect(page.engine.subscribed()).toEqual(
      expect.arrayContaining(["system:cpu", "system:ram", "system:storage", "relay:stats"]),
    );
    expect(page.meters.ramInfo()).toEqual({ used: 1, total: 4 });
    expect(page.meters.storageInfo()).toEqual({ used: 2, total: 8 });
    expect(page.relay.relayStats().activeTunnels).toBe(2);
    expect(page.localFilesystem()).toBe(false);
    expect(sounds).toEqual(["welcome"]);
  });

  it("renews subscriptions on every connection but attaches listeners and tracking once", async () => {
    const page = await freshPage();
    await page.runOnConnect();
    await page.runOnConnect();
    await settle();
    const count = (event: string) => page.engine.subscribed().filter((name) => name === event).length;
    expect(count("tavonets:joined")).toBe(2);
    expect(count("system:cpu")).toBe(2);
    expect(count("relay:stats")).toBe(2);
    expect(count("peers:count")).toBe(1);
    for (const event of ["tavonets:joined", "internet:status", "system:cpu", "relay:stats", "peers:count"]) {
      expect(page.engine.listenerCount(event)).toBe(1);
    }
    expect(sounds).toEqual(["welcome", "welcome"]);
  });

  it("turns engine events into toasts, meter values and the network summary", async () => {
    const page = await freshPage();
    await page.runOnConnect();
    page.engine.emit("tavonets:joined", { name: "Lab" });
    page.engine.emit("tavonets:left", { name: "Lab" });
    page.engine.emit("internet:status", { online: false });
    page.engine.emit("internet:status", { online: true });
    page.engine.emit("system:cpu", { usage: 42 });
    page.engine.emit("peers:count", [
      { networkID: "a", count: 0 },
      { networkID: "b", count: 4 },
      { networkID: "c", count: 2 },
    ]);
    expect(page.notifications().map((toast) => toast.type)).toEqual(["success", "warning", "error", "success"]);
    expect(page.meters.cpuInfo().usage).toBe(42);
    expect(page.networkSummary()).toEqual({ connectedNetworks: 2, totalNetworks: 3, totalPeers: 6 });
  });

  it("stops at a failed step, logs it, and neither starts the feeds nor plays the welcome sound", async () => {
    const page = await freshPage(["events.subscribe"]);
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await page.runOnConnect();
    await settle();
    expect(errors).toHaveBeenCalledWith("[App] Backend initialization error:", expect.any(Error));
    expect(page.engine.sent.map(([method]) => method)).not.toContain("system.ram");
    expect(sounds).toEqual([]);
  });

  it("keeps the previous RAM reading when the first reading fails", async () => {
    const page = await freshPage(["system.ram", "system.storage", "relay.stats", "fs.info"]);
    page.meters.setRamInfo({ used: 5, total: 10 });
    await page.runOnConnect();
    await settle();
    expect(page.meters.ramInfo()).toEqual({ used: 5, total: 10 });
    expect(page.localFilesystem()).toBe(true);
    expect(sounds).toEqual(["welcome"]);
  });
});
