import { readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Engine, startEngine } from "./engine";

describe("handshake without a secret", () => {
  let engine: Engine;
  beforeAll(async () => {
    engine = await startEngine();
  });
  afterAll(() => engine.dispose());

  const allowed: [string, string | undefined][] = [
    ["no Origin header", undefined],
    ["the app's own origin", "quorvane://localhost"],
    ["localhost with a port", "http://localhost:5173"],
    ["localhost without a port", "http://localhost"],
    ["127.0.0.1 with a port", "http://127.0.0.1:8080"],
    ["IPv6 loopback with a port", "http://[::1]:3000"],
  ];
  it.each(allowed)("accepts %s", async (_name, origin) => {
    const client = await engine.connect({ origin });
    await expect(client.call("settings.get", { path: "language" })).resolves.toBe("en");
    await client.close();
  });

  const refused: [string, string][] = [
    ["a web site", "https://example.com"],
    ["https on localhost", "https://localhost:5173"],
    ["a look-alike host", "http://localhost.example.com"],
    ["a look-alike IP", "http://127.0.0.1.nip.io:80"],
    ["a look-alike app origin", "quorvane://localhost.example"],
    ["a port that is no number", "http://localhost:80x"],
    ["the opaque origin", "null"],
    ["a file page", "file://"],
  ];
  it.each(refused)("refuses %s with 403", async (_name, origin) => {
    await expect(engine.connect({ origin })).rejects.toThrow("handshake refused: 403");
  });

  it("listens on the loopback interface only", () => {
    const hexPort = engine.port.toString(16).toUpperCase().padStart(4, "0");
    const listening = (file: string) =>
      readFileSync(file, "utf8")
        .split("\n")
        .slice(1)
        .map((line) => line.trim().split(/\s+/))
        .filter((f) => f[1]?.endsWith(`:${hexPort}`) && f[3] === "0A")
        .map((f) => f[1]!.split(":")[0]);
    expect(listening("/proc/net/tcp")).toEqual(["0100007F"]);
    for (const address of listening("/proc/net/tcp6")) expect(address).toBe("00000000000000000000000001000000");
  });
});

describe("handshake with a secret", () => {
  const secret = "s3cr3t-token-0123456789abcdef";
  let engine: Engine;
  beforeAll(async () => {
    engine = await startEngine({ secret });
  });
  afterAll(() => engine.dispose());

  const refused: [string, string[]][] = [
    ["no subprotocol", []],
    ["a wrong secret", ["not-the-secret"]],
    ["a prefix of the secret", [secret.slice(0, -1)]],
  ];
  it.each(refused)("refuses %s", async (_name, protocols) => {
    await expect(engine.connect({ protocols })).rejects.toThrow("handshake refused: 403");
  });

  it("accepts the secret and echoes it as the protocol", async () => {
    const client = await engine.connect({ protocols: [secret], origin: "quorvane://localhost" });
    expect(client.ws.protocol).toBe(secret);
    await expect(client.call("settings.get", { path: "language" })).resolves.toBe("en");
    await client.close();
  });

  it("finds the secret among several offered protocols", async () => {
    const client = await engine.connect({ protocols: ["json", secret] });
    expect(client.ws.protocol).toBe(secret);
    await client.close();
  });

  it("still refuses a foreign origin that knows the secret", async () => {
    await expect(engine.connect({ protocols: [secret], origin: "https://example.com" })).rejects.toThrow(
      "handshake refused: 403",
    );
  });
});
