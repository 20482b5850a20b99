// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BackendClient } from "../../core/backend-client";
import type { ConnectionState } from "../../core/connection-notices";
import { closedPortUrl, TestEngineServer, useNodeWebSocket } from "./support/test-engine-server";

useNodeWebSocket();

let server: TestEngineServer;
let states: StateLog;

// Connection reports of the client under test, awaitable without timers (some tests fake them).
class StateLog extends Array<boolean> {
  private waiters: (() => void)[] = [];
  record = (state: ConnectionState) => {
    this.push(state.connected);
    for (const wake of this.waiters.splice(0)) wake();
  };
  async until(count: number): Promise<boolean[]> {
    while (this.length < count) await new Promise<void>((resolve) => this.waiters.push(resolve));
    return [...this];
  }
}

function client(url = server.url, protocols: string[] = []): BackendClient {
  return new BackendClient(url, states.record, { protocols });
}

function settled<T>(promise: Promise<T>) {
  return promise.then(
    (value) => ({ value }),
    (error: unknown) => ({ error: error as Error & { code?: string; detail?: string } }),
  );
}

beforeEach(async () => {
  server = await TestEngineServer.start();
  states = new StateLog();
});

afterEach(async () => {
  vi.useRealTimers();
  await server.close();
});

describe("BackendClient calls", () => {
  it("matches answers given in reverse order to their calls and ignores unknown ids", async () => {
    const c = client();
    const first = c.call("tavos.get", { tavoID: "a" });
    const second = c.call("tavonets.list");
    const [r0, r1] = [await server.request(0), await server.request(1)];
    expect(r0).toMatchObject({ method: "tavos.get", params: { tavoID: "a" } });
    expect(r1).toMatchObject({ method: "tavonets.list", params: {} });
    expect(r0.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(r0.id).not.toBe(r1.id);
    server.send(r1, { id: "00000000-0000-4000-8000-000000000000", result: "stray" });
    server.answer(r1, ["second"]);
    server.answer(r0, { id: "a" });
    await expect(first).resolves.toEqual({ id: "a" });
    await expect(second).resolves.toEqual(["second"]);
  });

  it.each([
    { frame: { error: "TAVO_NOT_FOUND", errorDetail: "abc" }, code: "TAVO_NOT_FOUND", detail: "abc" },
    { frame: { error: "NO_TAVOS" }, code: "NO_TAVOS", detail: undefined },
  ])("rejects an error answer $frame.error with code and detail", async ({ frame, code, detail }) => {
    const c = client();
    const call = settled(c.call("tavos.exportAllToFile"));
    const request = await server.request(0);
    server.send(request, { id: request.id, ...frame });
    const { error } = (await call) as { error: Error & { code?: string; detail?: string } };
    expect(error.code).toBe(code);
    expect(error.detail).toBe(detail);
    expect(error.message).toBe(code);
    expect("detail" in error).toBe(detail !== undefined);
  });

  it("rejects every pending call when the socket closes", async () => {
    const c = client();
    const calls = [settled(c.call("a")), settled(c.call("b"))];
    await server.request(1);
    server.dropClients();
    for (const call of calls) expect(((await call) as { error: Error }).error.message).toBe("WebSocket disconnected");
    expect(await states.until(2)).toEqual([true, false]);
  });

  it("rejects with a connection failure when no engine listens", async () => {
    const errors: Event[] = [];
    const c = client(await closedPortUrl());
    c.onError = (event) => errors.push(event);
    const outcome = (await settled(c.call("settings.list"))) as { error: Error & { code?: string } };
    expect(outcome.error.message).toBe("WebSocket connection failed");
    expect(outcome.error.code).toBeUndefined();
    expect(errors.length).toBeGreaterThan(0);
    expect(await states.until(1)).toEqual([false]);
  });

  it("presents the launch secret as the WebSocket subprotocol, and none without one", async () => {
    const withSecret = client(server.url, ["s3cr3t"]);
    await withSecret.ensureConnected();
    const without = client();
    await without.ensureConnected();
    expect(server.offeredProtocols).toEqual([["s3cr3t"], []]);
  });
});

describe("BackendClient events", () => {
  it("hands events to named listeners in order, then to wildcard listeners, and stops after removal", async () => {
    const c = client();
    const seen: unknown[] = [];
    const removeFirst = c.on("tavos:remove", (data) => seen.push(["first", data]));
    c.on("tavos:remove", (data) => seen.push(["second", data]));
    c.on("*", (event) => seen.push(["any", event]));
    await c.ensureConnected();
    const socket = server.sockets[0]!;
    socket.send(JSON.stringify({ event: "tavos:remove", data: { tavoID: "x" } }));
    await vi.waitFor(() => expect(seen).toHaveLength(3));
    expect(seen).toEqual([
      ["first", { tavoID: "x" }],
      ["second", { tavoID: "x" }],
      ["any", { event: "tavos:remove", data: { tavoID: "x" } }],
    ]);
    removeFirst();
    socket.send(JSON.stringify({ event: "tavos:remove", data: 2 }));
    await vi.waitFor(() => expect(seen).toHaveLength(5));
    expect(seen.slice(3)).toEqual([
      ["second", 2],
      ["any", { event: "tavos:remove", data: 2 }],
    ]);
  });

  it("treats a frame with both event and id as an event only", async () => {
    const c = client();
    const events: unknown[] = [];
    c.on("internet:status", (data) => events.push(data));
    const call = c.call("relay.stats");
    const request = await server.request(0);
    server.send(request, { event: "internet:status", id: request.id, data: { online: true }, result: "wrong" });
    await vi.waitFor(() => expect(events).toEqual([{ online: true }]));
    server.answer(request, "right");
    await expect(call).resolves.toBe("right");
  });

  it("logs a malformed frame, keeps the connection and survives a throwing listener", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const c = client();
    const reached: unknown[] = [];
    c.on("system:cpu", () => {
      throw new Error("listener bug");
    });
    c.on("system:cpu", (data) => reached.push(data));
    const call = c.call("system.ram");
    const request = await server.request(0);
    server.send(request, "{not json");
    server.send(request, { event: "system:cpu", data: { usage: 3 } });
    server.answer(request, { used: 1, total: 2 });
    await expect(call).resolves.toEqual({ used: 1, total: 2 });
    expect(reached).toEqual([{ usage: 3 }]);
    expect(log).toHaveBeenCalledWith("[API] Invalid JSON:", "{not json");
    expect([...states]).toEqual([true]);
    log.mockRestore();
  });
});

describe("BackendClient reconnection", () => {
  it("tries again 2000 ms after a close", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const c = client();
    await c.ensureConnected();
    server.dropClients();
    expect(await states.until(2)).toEqual([true, false]);
    await vi.advanceTimersByTimeAsync(1999);
    expect(server.sockets).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    await server.until(() => server.sockets.length === 2);
    expect(await states.until(3)).toEqual([true, false, true]);
  });

  it("keeps one socket and one connected report when a call reconnects before the timer", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const c = client();
    await c.ensureConnected();
    server.dropClients();
    expect(await states.until(2)).toEqual([true, false]);
    const call = c.call("tavonets.list");
    server.answer(await server.request(0), []);
    await expect(call).resolves.toEqual([]);
    await vi.advanceTimersByTimeAsync(2000);
    const later = c.call("tavonets.list");
    server.answer(await server.request(1), []);
    await later;
    expect(server.sockets).toHaveLength(2);
    expect([...states]).toEqual([true, false, true]);
  });

  it("keeps trying every 2000 ms while the engine is down", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const url = await closedPortUrl();
    const c = client(url);
    c.onError = () => undefined;
    expect(await states.until(1)).toEqual([false]);
    for (let attempt = 2; attempt <= 4; attempt++) {
      await vi.advanceTimersByTimeAsync(1999);
      expect(states).toHaveLength(attempt - 1);
      await vi.advanceTimersByTimeAsync(1);
      await states.until(attempt);
    }
    expect([...states]).toEqual([false, false, false, false]);
  });
});

describe("BackendClient with an address the platform refuses", () => {
  it("rejects the call and tries again later instead of sticking to the failure", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const c = client(server.url, ["not a token"]);
    await expect(c.call("settings.list")).rejects.toThrow("WebSocket connection failed");
    expect(log).toHaveBeenCalledWith("[API] Cannot open WebSocket:", expect.any(Error));
    expect(vi.getTimerCount()).toBe(1);
    log.mockRestore();
  });
});

describe("BackendClient with a failing state handler", () => {
  it("still settles calls and reconnects", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    let broken = true;
    const c = new BackendClient(server.url, () => {
      if (broken) throw new Error("page bug");
    });
    const call = c.call("settings.list");
    server.answer(await server.request(0), {});
    await expect(call).resolves.toEqual({});
    const pending = c.call("settings.list");
    await server.request(1);
    server.dropClients();
    await expect(pending).rejects.toThrow("WebSocket disconnected");
    await vi.advanceTimersByTimeAsync(2000);
    await c.ensureConnected();
    expect(server.sockets).toHaveLength(2);
    expect(log).toHaveBeenCalledWith("[API] Connection state handler failed:", expect.any(Error));
    broken = false;
    log.mockRestore();
  });
});
