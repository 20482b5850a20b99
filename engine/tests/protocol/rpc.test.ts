import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Engine, RpcError, startEngine } from "./engine";

let engine: Engine;
beforeAll(async () => {
  engine = await startEngine();
});
afterAll(async () => {
  await engine.dispose();
});

describe("request framing", () => {
  const malformed: [string, string, unknown, string][] = [
    ["not JSON", "{nope", null, "PARSE_ERROR"],
    ["a JSON array", "[1,2]", null, "PARSE_ERROR"],
    ["a JSON number", "42", null, "PARSE_ERROR"],
    ["no method", JSON.stringify({ id: "a1" }), "a1", "METHOD_REQUIRED"],
    ["empty method", JSON.stringify({ id: "a2", method: "" }), "a2", "METHOD_REQUIRED"],
    ["method not a string", JSON.stringify({ id: 7, method: 5 }), 7, "METHOD_REQUIRED"],
    ["params not an object", JSON.stringify({ id: "a3", method: "settings.list", params: [1] }), "a3", "PARSE_ERROR"],
  ];
  it.each(malformed)("answers %s once with the same id", async (_name, text, id, code) => {
    const client = await engine.connect();
    const frame = await client.sendRaw(text);
    expect(frame).toMatchObject({ id, error: code });
    expect(frame).not.toHaveProperty("result");
    // the connection stays usable
    await expect(client.call("settings.get", { path: "language" })).resolves.toBe("en");
    await client.close();
  });

  it("names the unknown method in the detail", async () => {
    const client = await engine.connect();
    await expect(client.call("nope.never")).rejects.toEqual(new RpcError("UNKNOWN_METHOD", "nope.never"));
    await client.close();
  });

  it("answers concurrent calls by id, each once", async () => {
    const client = await engine.connect();
    const paths = ["language", "audio.volume", "ui.cursorSize", "network.incomingPort"];
    const results = await Promise.all(
      Array.from({ length: 40 }, (_, i) => client.call("settings.get", { path: paths[i % paths.length] })),
    );
    expect(results.slice(0, 4)).toEqual(["en", 50, "medium", 9090]);
    const responses = client.raw.filter((f) => (f as { id?: unknown }).id !== undefined);
    expect(responses).toHaveLength(40);
    await client.close();
  });

  it("refuses a frame over the size limit with an answer carrying its id", async () => {
    const client = await engine.connect();
    const big = JSON.stringify({
      id: "huge",
      method: "fs.writeText",
      params: { path: "/tmp/never", content: "x".repeat(33 * 1024 * 1024) },
    });
    const frame = await client.sendRaw(big);
    expect(frame).toMatchObject({ id: "huge", error: "PARSE_ERROR" });
    expect(String(frame.errorDetail)).toMatch(/larger than/);
    await expect(client.call("settings.get", { path: "language" })).resolves.toBe("en");
    await client.close();
  });
});

describe("events", () => {
  it("reach only subscribed connections and stop after unsubscribe", async () => {
    const subscriber = await engine.connect();
    const bystander = await engine.connect();
    await expect(subscriber.subscribe("tavonets:joined")).resolves.toEqual({
      events: ["tavonets:joined"],
    });
    const added = await bystander.call<boolean>("tavonets.add", {
      network: { networkID: "ev-net", name: "Event net", bootstrapPeers: [], enabled: false },
    });
    expect(added).toBeTruthy();
    const joined = subscriber.nextEvent("tavonets:joined");
    await bystander.call("tavonets.setEnabled", { networkID: "ev-net", enabled: true });
    await expect(joined).resolves.toEqual({ name: "Event net" });

    await subscriber.call("events.unsubscribe", { events: ["tavonets:joined"] });
    await bystander.call("tavonets.setEnabled", { networkID: "ev-net", enabled: false });
    await bystander.call("tavonets.setEnabled", { networkID: "ev-net", enabled: true });
    // a round trip after the changes: any event would have arrived before this answer
    await subscriber.call("settings.get", { path: "language" });
    expect(subscriber.events).toHaveLength(1);
    expect(bystander.events).toHaveLength(0);
    await subscriber.close();
    await bystander.close();
  });

  const badSubscriptions: [string, Record<string, unknown>, string][] = [
    ["no events", {}, "MISSING_PARAMETER"],
    ["events not an array", { events: "system:ram" }, "INVALID_INPUT_TYPE"],
    ["a name that is not a string", { events: [1] }, "INVALID_INPUT_TYPE"],
  ];
  it.each(badSubscriptions)("refuses a subscription with %s", async (_n, params, code) => {
    const client = await engine.connect();
    await expect(client.call("events.subscribe", params)).rejects.toMatchObject({ code });
    await client.close();
  });
});

describe("a client that stops reading", () => {
  it("holds up nobody else and loses none of its answers", async () => {
    const dir = mkdtempSync(join(tmpdir(), "tavo-slow-"));
    const file = join(dir, "big.txt");
    writeFileSync(file, "y".repeat(1024 * 1024));
    const slow = await engine.connect();
    const other = await engine.connect();
    try {
      const socket = (slow.ws as unknown as { _socket: { pause(): void; resume(): void } })._socket;
      socket.pause();
      // 64 MiB of answers: far past the per-connection queue and the socket buffers
      const pending = Array.from({ length: 64 }, () => slow.call("fs.readText", { path: file }));
      for (let i = 0; i < 20; i++) await expect(other.call("settings.get", { path: "language" })).resolves.toBe("en");
      socket.resume();
      const answers = await Promise.all(pending);
      expect(answers).toHaveLength(64);
      for (const answer of answers) expect((answer as { content: string }).content).toHaveLength(1024 * 1024);
    } finally {
      await slow.close();
      await other.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
