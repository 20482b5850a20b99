import { describe, expect, it } from "vitest";
import { client, engine, startEngine, useEngine } from "./engine";

useEngine();

const isUsage = (value: unknown) => {
  const { used, total } = value as { used: number; total: number };
  expect(Number.isInteger(used) && Number.isInteger(total)).toBe(true);
  expect(total).toBeGreaterThan(0);
  expect(used).toBeGreaterThanOrEqual(0);
  expect(used).toBeLessThanOrEqual(total);
};

describe("system status", () => {
  it("answers memory and storage use of the engine's machine", async () => {
    isUsage(await client.call("system.ram"));
    isUsage(await client.call("system.storage"));
  });

  it("answers relay statistics, all zero while nothing is relayed", async () => {
    await expect(client.call("relay.stats")).resolves.toEqual({
      reservations: 0,
      activeTunnels: 0,
      downloadSpeed: 0,
      uploadSpeed: 0,
    });
  });

  it("streams the meters to subscribers only", async () => {
    const bystander = await engine.connect();
    await client.subscribe("system:cpu", "system:ram", "system:storage", "relay:stats");
    const [cpu, ram, storage, relay] = await Promise.all([
      client.nextEvent<{ usage: number }>("system:cpu"),
      client.nextEvent("system:ram"),
      client.nextEvent("system:storage"),
      client.nextEvent("relay:stats"),
    ]);
    expect(cpu.usage).toBeGreaterThanOrEqual(0);
    expect(cpu.usage).toBeLessThanOrEqual(100);
    isUsage(ram);
    isUsage(storage);
    expect(relay).toMatchObject({ reservations: 0 });
    expect(bystander.events).toEqual([]);
    await bystander.close();
  });

  it("counts peers for every enabled network", async () => {
    await client.call("tavonets.add", {
      network: { networkID: "pc-1", name: "One", bootstrapPeers: [], enabled: false },
    });
    await client.call("tavonets.add", {
      network: { networkID: "pc-2", name: "Two", bootstrapPeers: [], enabled: false },
    });
    await client.subscribe("peers:count");
    const counts = client.nextEvent("peers:count");
    await client.call("tavonets.setEnabled", { networkID: "pc-2", enabled: true });
    await expect(counts).resolves.toEqual([{ networkID: "pc-2", count: 0 }]);
  });
});

describe("quit", () => {
  it("answers, then ends the engine cleanly", async () => {
    const own = await startEngine();
    const exited = new Promise<number | null>((resolve) => own.process.once("exit", resolve));
    const c = await own.connect();
    await expect(c.call("quit")).resolves.toBe(true);
    await expect(exited).resolves.toBe(0);
    await own.dispose();
  });
});
