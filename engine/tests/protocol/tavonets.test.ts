import { readFileSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { gunzipSync, gzipSync } from "node:zlib";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { client, restartEngine, startEngine, useEngine } from "./engine";
import { remove, scratch } from "./tavo-fixture";

interface Network {
  networkID: string;
  name: string;
  description: string;
  bootstrapPeers: string[];
  enabled: boolean;
  created: string;
}

const net = (id: string, name = `Net ${id}`, extra: Partial<Network> = {}): Network => ({
  networkID: id,
  name,
  description: `about ${name}`,
  bootstrapPeers: ["10.0.0.1:9090"],
  enabled: false,
  created: "2025-03-07T09:15:02Z",
  ...extra,
});

let dir: string;

useEngine();
beforeEach(async () => {
  await client.call("tavonets.replace", { networks: [] });
  dir = scratch("net");
  return () => remove(dir);
});

describe("the network list", () => {
  it("adds, reads, updates and deletes, keeping the user's order", async () => {
    for (const id of ["b", "a", "c"]) expect(await client.call("tavonets.add", { network: net(id) })).toBeTruthy();
    const ids = async () => (await client.call<Network[]>("tavonets.list")).map((n) => n.networkID);
    expect(await ids()).toEqual(["b", "a", "c"]);
    await expect(client.call("tavonets.get", { networkID: "a" })).resolves.toEqual(net("a"));
    await expect(client.call("tavonets.exists", { networkID: "a" })).resolves.toBe(true);

    const renamed = net("a", "Renamed", { bootstrapPeers: [] });
    expect(await client.call("tavonets.update", { network: renamed })).toBeTruthy();
    await expect(client.call("tavonets.get", { networkID: "a" })).resolves.toEqual(renamed);
    expect(await ids()).toEqual(["b", "a", "c"]);

    await client.call("tavonets.delete", { networkID: "b" });
    expect(await ids()).toEqual(["a", "c"]);
    await expect(client.call("tavonets.get", { networkID: "b" })).resolves.toBeNull();
    await expect(client.call("tavonets.exists", { networkID: "b" })).resolves.toBe(false);
  });

  it("answers falsy for a duplicate add, an update of nothing and a second addIfNotExists", async () => {
    await client.call("tavonets.add", { network: net("dup") });
    expect(await client.call("tavonets.add", { network: net("dup", "Other") })).toBeFalsy();
    expect(await client.call("tavonets.update", { network: net("ghost") })).toBeFalsy();
    expect(await client.call("tavonets.addIfNotExists", { network: net("new") })).toBeTruthy();
    expect(await client.call("tavonets.addIfNotExists", { network: net("new") })).toBeFalsy();
    await expect(client.call("tavonets.get", { networkID: "dup" })).resolves.toMatchObject({
      name: "Net dup",
    });
    await expect(client.call("tavonets.exists", { networkID: "ghost" })).resolves.toBe(false);
  });

  it("generates an ID for an empty networkID", async () => {
    const added = await client.call<Network>("tavonets.add", { network: net("", "Fresh") });
    expect(added.networkID).toMatch(/^[0-9a-f]{32}$/);
    const list = await client.call<Network[]>("tavonets.list");
    expect(list).toEqual([added]);
  });

  it("replaces the whole list in a new order", async () => {
    for (const id of ["1", "2", "3"]) await client.call("tavonets.add", { network: net(id) });
    await client.call("tavonets.replace", { networks: [net("3"), net("1"), net("2")] });
    const list = await client.call<Network[]>("tavonets.list");
    expect(list.map((n) => n.networkID)).toEqual(["3", "1", "2"]);
  });

  const invalid: [string, string, Record<string, unknown>, string][] = [
    ["add", "no networkID", { network: { name: "x" } }, "NETWORK_INVALID"],
    ["add", "no name", { network: { networkID: "x" } }, "NETWORK_INVALID"],
    ["add", "an empty name", { network: { networkID: "x", name: "" } }, "NETWORK_INVALID"],
    ["add", "peers not strings", { network: { ...net("x"), bootstrapPeers: [1] } }, "NETWORK_INVALID"],
    ["add", "enabled not boolean", { network: { ...net("x"), enabled: "yes" } }, "NETWORK_INVALID"],
    ["add", "a network that is no object", { network: "x" }, "NETWORK_INVALID"],
    ["add", "no network", {}, "MISSING_PARAMETER"],
    ["update", "an empty networkID", { network: net("") }, "NETWORK_INVALID"],
    ["replace", "a repeated ID", { networks: [net("x"), net("x")] }, "NETWORK_INVALID"],
    ["replace", "an entry without name", { networks: [net("x"), { networkID: "y" }] }, "NETWORK_INVALID"],
    ["replace", "networks not an array", { networks: {} }, "INVALID_INPUT_TYPE"],
    ["delete", "an unknown ID", { networkID: "nope" }, "NETWORK_NOT_FOUND"],
    ["setEnabled", "an unknown ID", { networkID: "nope", enabled: true }, "NETWORK_NOT_FOUND"],
    ["setEnabled", "enabled not boolean", { networkID: "keep", enabled: 1 }, "INVALID_INPUT_TYPE"],
  ];
  it.each(invalid)("%s refuses %s and changes nothing", async (op, _name, params, code) => {
    await client.call("tavonets.add", { network: net("keep") });
    await expect(client.call(`tavonets.${op}`, params)).rejects.toMatchObject({ code });
    await expect(client.call("tavonets.list")).resolves.toEqual([net("keep")]);
  });

  it("stores the enabled flag, announces joins and leaves, and survives SIGKILL", async () => {
    await client.call("tavonets.add", { network: net("j", "Joinable") });
    await client.subscribe("tavonets:joined", "tavonets:left");
    const joined = client.nextEvent("tavonets:joined");
    await client.call("tavonets.setEnabled", { networkID: "j", enabled: true });
    await expect(joined).resolves.toEqual({ name: "Joinable" });
    // setting the flag it already has announces nothing
    await client.call("tavonets.setEnabled", { networkID: "j", enabled: true });
    const left = client.nextEvent("tavonets:left");
    await client.call("tavonets.setEnabled", { networkID: "j", enabled: false });
    await expect(left).resolves.toEqual({ name: "Joinable" });
    await client.call("tavonets.setEnabled", { networkID: "j", enabled: true });
    const leftByUpdate = client.nextEvent("tavonets:left");
    await client.call("tavonets.update", { network: net("j", "Renamed", { enabled: false }) });
    await expect(leftByUpdate).resolves.toEqual({ name: "Renamed" });
    await client.call("tavonets.setEnabled", { networkID: "j", enabled: true });
    // a round trip after the last change: its event has arrived by now
    await client.call("tavonets.exists", { networkID: "j" });
    expect(client.events.map((e) => e.event)).toEqual([
      "tavonets:joined",
      "tavonets:left",
      "tavonets:joined",
      "tavonets:left",
      "tavonets:joined",
    ]);

    await restartEngine();
    await expect(client.call("tavonets.get", { networkID: "j" })).resolves.toMatchObject({
      enabled: true,
    });
  });
});

describe("TAVONET files", () => {
  const parse = (content: string | Buffer) => {
    const file = join(dir, "in.tavonet");
    writeFileSync(file, content);
    return client.call<Network[]>("tavonets.parseFromFile", { path: file });
  };

  it("reads one network or a list, plain or gzip, and stores nothing", async () => {
    const one = JSON.stringify({ networkID: "n1", name: "One" });
    const list = JSON.stringify([net("n2"), net("n3"), { name: "no id" }, net("n2", "again")]);
    await expect(parse(one)).resolves.toMatchObject([{ networkID: "n1", name: "One" }]);
    await expect(parse(gzipSync(one))).resolves.toMatchObject([{ networkID: "n1" }]);
    const parsed = await parse(gzipSync(list));
    expect(parsed.map((n) => [n.networkID, n.name])).toEqual([
      ["n2", "Net n2"],
      ["n3", "Net n3"],
    ]);
    await expect(client.call("tavonets.list")).resolves.toEqual([]);
    await expect(client.call("tavonets.parseFromJSON", { json: list })).resolves.toEqual(parsed);
  });

  const bad: [string, string | Buffer, string][] = [
    ["broken JSON", "{ nope", "INVALID_JSON"],
    ["truncated gzip", gzipSync(JSON.stringify([net("t")])).subarray(0, 20), "INVALID_JSON"],
    ["one network without a name", JSON.stringify({ networkID: "x" }), "NETWORK_INVALID"],
    ["a list without a valid network", JSON.stringify([{ name: "x" }, 5]), "NO_VALID_NETWORKS"],
    ["an empty list", "[]", "NO_VALID_NETWORKS"],
    ["a bare number", "42", "NO_VALID_NETWORKS"],
  ];
  it.each(bad)("refuses %s", async (_name, content, code) => {
    await expect(parse(content)).rejects.toMatchObject({ code });
  });

  it("refuses a missing file with its path", async () => {
    const missing = join(dir, "missing.tavonet");
    await expect(client.call("tavonets.parseFromFile", { path: missing })).rejects.toMatchObject({
      code: "FS_NOT_FOUND",
      detail: missing,
    });
  });

  it("exports one network and all networks, minified or not, compressed or not", async () => {
    await client.call("tavonets.add", { network: net("e1", "Export one") });
    await client.call("tavonets.add", { network: net("e2") });
    await client.call("tavonets.setEnabled", { networkID: "e1", enabled: true });

    const single = join(dir, "one.tavonet");
    await expect(
      client.call("tavonets.exportToFile", {
        networkID: "e1",
        filePath: single,
        minifyJSON: false,
        compress: false,
      }),
    ).resolves.toMatchObject({ success: true });
    const text = readFileSync(single, "utf8");
    expect(text).toContain("\n");
    const { enabled: _enabled, ...described } = net("e1", "Export one");
    expect(JSON.parse(text)).toEqual(described);

    const all = join(dir, "all.tavonets.gz");
    await client.call("tavonets.exportAllToFile", { filePath: all, minifyJSON: true, compress: true });
    const unpacked = gunzipSync(readFileSync(all)).toString();
    expect(unpacked).not.toContain("\n");
    expect(JSON.parse(unpacked).map((n: Network) => n.networkID)).toEqual(["e1", "e2"]);

    await expect(client.call<Network[]>("tavonets.parseFromFile", { path: all })).resolves.toHaveLength(2);
  });

  const exportFailures: [string, string, Record<string, unknown>, string][] = [
    ["exportToFile", "an unknown network", { networkID: "nope", filePath: "/tmp/x" }, "NETWORK_NOT_FOUND"],
    ["exportAllToFile", "an empty list", { filePath: "/tmp/x" }, "NO_NETWORKS"],
    [
      "exportAllToFile",
      "another algorithm",
      { filePath: "/tmp/x", compress: true, compressionAlgorithm: "zstd" },
      "UNSUPPORTED_COMPRESSION",
    ],
  ];
  it.each(exportFailures)("%s rejects %s", async (op, _name, params, code) => {
    await expect(client.call(`tavonets.${op}`, params)).rejects.toMatchObject({ code });
  });

  it("reports a refused write as success false", async () => {
    await client.call("tavonets.add", { network: net("w") });
    const result = await client.call<{ success: boolean; error: string }>("tavonets.exportToFile", {
      networkID: "w",
      filePath: join(dir, "missing-dir", "w.tavonet"),
      minifyJSON: false,
      compress: false,
    });
    expect(result.success).toBe(false);
    expect(result.error).toMatch(/^FS_NOT_FOUND/);
  });

  it("imports new networks only, from a list or a file", async () => {
    await client.call("tavonets.add", { network: net("old", "Old name") });
    await expect(client.call("tavonets.import", { networks: [net("old", "New name"), net("fresh")] })).resolves.toEqual(
      { added: ["fresh"], skipped: ["old"] },
    );
    await expect(client.call("tavonets.get", { networkID: "old" })).resolves.toMatchObject({
      name: "Old name",
    });

    const file = join(dir, "import.tavonets");
    writeFileSync(file, JSON.stringify([net("f1"), net("fresh")]));
    await expect(client.call("tavonets.importFromFile", { path: file, enabled: true })).resolves.toEqual({
      added: ["f1"],
      skipped: ["fresh"],
    });
    await expect(client.call("tavonets.get", { networkID: "f1" })).resolves.toMatchObject({
      enabled: true,
    });
  });
});

describe("parseFromURL", () => {
  let server: Server;
  let base: string;
  const body = JSON.stringify([net("u1"), net("u2")]);
  beforeAll(async () => {
    server = createServer((req, res) => {
      if (req.url === "/list.tavonets") return res.end(body);
      if (req.url === "/list.tavonets.gz") return res.end(gzipSync(body));
      if (req.url === "/moved") {
        res.writeHead(302, { Location: "/list.tavonets" });
        return res.end();
      }
      if (req.url === "/to-file") {
        res.writeHead(302, { Location: "file:///etc/passwd" });
        return res.end();
      }
      if (req.url === "/loop") {
        res.writeHead(302, { Location: "/loop" });
        return res.end();
      }
      if (req.url === "/huge") {
        res.writeHead(200, { "Content-Length": String(64 * 1024 * 1024) });
        return res.write("x".repeat(1024));
      }
      if (req.url === "/huge-chunked") {
        res.writeHead(200);
        const chunk = "x".repeat(1024 * 1024);
        let sent = 0;
        const pump = () => {
          while (sent < 40 && res.write(chunk)) sent++;
          if (sent < 40) res.once("drain", pump);
          else res.end();
        };
        return pump();
      }
      res.writeHead(404);
      res.end("nope");
    });
    await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
    base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  });
  afterAll(() => {
    server.closeAllConnections();
    server.close();
  });

  const fetched: [string, string][] = [
    ["plain", "/list.tavonets"],
    ["gzip", "/list.tavonets.gz"],
    ["a redirect", "/moved"],
  ];
  it.each(fetched)("parses a %s list", async (_name, path) => {
    const list = await client.call<Network[]>("tavonets.parseFromURL", { url: base + path });
    expect(list.map((n) => n.networkID)).toEqual(["u1", "u2"]);
  });

  const failures: [string, () => string, RegExp][] = [
    ["a 404", () => `${base}/missing`, /404/],
    ["a redirect to file:", () => `${base}/to-file`, /./],
    ["a redirect loop", () => `${base}/loop`, /redirect/i],
    ["a declared size over the cap", () => `${base}/huge`, /larger than/],
    ["a streamed body over the cap", () => `${base}/huge-chunked`, /larger than/],
    ["a file: URL", () => "file:///etc/passwd", /http/],
    ["an ftp: URL", () => "ftp://127.0.0.1/x", /http/],
    ["a closed port", () => "http://127.0.0.1:1/x", /./],
  ];
  it.each(failures)("answers %s with HTTP_ERROR", async (_name, url, detail) => {
    const error = await client.call("tavonets.parseFromURL", { url: url() }).catch((e: unknown) => e);
    expect(error).toMatchObject({ code: "HTTP_ERROR" });
    expect((error as { detail: string }).detail).toMatch(detail);
  });
});

describe("node identity and peers", () => {
  it("keeps its peer ID across restarts", async () => {
    const info = await client.call<{ peerID: string; addresses: string[] }>("tavonets.getNodeInfo");
    expect(info.peerID).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(Array.isArray(info.addresses)).toBe(true);
    await restartEngine();
    await expect(client.call("tavonets.getNodeInfo")).resolves.toMatchObject({
      peerID: info.peerID,
    });
    const other = await startEngine();
    await expect(other.call("tavonets.getNodeInfo")).resolves.not.toMatchObject({
      peerID: info.peerID,
    });
    await other.dispose();
  });

  const pending = ["tavonets.getPeers", "tavonets.getPeerTavos", "tavonets.connect"];
  it.each(pending)("%s says it is not implemented yet", async (method) => {
    await expect(client.call(method, {})).rejects.toMatchObject({
      code: "NOT_IMPLEMENTED",
      detail: expect.stringMatching(/not implemented yet/),
    });
  });
});
