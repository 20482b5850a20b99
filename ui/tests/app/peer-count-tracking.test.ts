import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../core/backend-api";
import { connectionNotices } from "../../core/connection-notices";
import { peerCounts } from "../../core/stores/peer-counts";
import { startPeerCountTracking, stopPeerCountTracking } from "../../core/stores/peer-count-tracking";
import { engineDouble } from "./engine-double";

afterEach(() => vi.restoreAllMocks());

describe("peer-count tracking", () => {
  it("is reference counted, re-subscribes on reconnection and empties the counts when the last user stops", async () => {
    const engine = engineDouble(api);
    await startPeerCountTracking();
    await startPeerCountTracking();
    expect(engine.subscribed()).toEqual(["peers:count"]);
    expect(engine.listenerCount("peers:count")).toBe(1);

    engine.emit("peers:count", [{ networkID: "n1", count: 3 }]);
    expect(peerCounts()).toEqual({ n1: 3 });

    connectionNotices.report({ connected: false });
    connectionNotices.report({ connected: true });
    expect(engine.subscribed()).toEqual(["peers:count", "peers:count"]);

    await stopPeerCountTracking();
    expect(peerCounts()).toEqual({ n1: 3 });
    await stopPeerCountTracking();
    expect(engine.sent.at(-1)).toEqual(["events.unsubscribe", { events: ["peers:count"] }]);
    expect(engine.listenerCount("peers:count")).toBe(0);
    expect(peerCounts()).toEqual({});

    await stopPeerCountTracking();
    connectionNotices.report({ connected: false });
    connectionNotices.report({ connected: true });
    expect(engine.subscribed()).toEqual(["peers:count", "peers:count"]);
  });

  it("reads an empty report as no networks", async () => {
    const engine = engineDouble(api);
    await startPeerCountTracking();
    engine.emit("peers:count", [{ networkID: "n1", count: 1 }]);
    engine.emit("peers:count", []);
    expect(peerCounts()).toEqual({});
    await stopPeerCountTracking();
  });
});
