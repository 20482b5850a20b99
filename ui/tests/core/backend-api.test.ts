// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { BackendApi } from "../../core/backend-api";
import { BackendClient } from "../../core/backend-client";
import { TestEngineServer, useNodeWebSocket } from "./support/test-engine-server";

useNodeWebSocket();

let server: TestEngineServer;
let api: BackendApi;

beforeAll(async () => {
  server = await TestEngineServer.start();
  api = new BackendApi(new BackendClient(server.url, () => undefined));
});
afterAll(() => server.close());

// Sends one operation and answers it, returning what reached the wire and what the caller got.
async function roundTrip(operation: (api: BackendApi) => Promise<unknown>, result: unknown = null) {
  const index = server.requests.length;
  const outcome = operation(api);
  const request = await server.request(index);
  server.answer(request, result);
  return { method: request.method, params: request.params, value: await outcome };
}

describe("BackendApi requests", () => {
  it.each([
    ["tavonets.getPeers without a network", (a: BackendApi) => a.tavonets.getPeers(), "tavonets.getPeers", {}],
    ["fs.info", (a: BackendApi) => a.fs.info(), "fs.info", {}],
    ["subscribe one event", (a: BackendApi) => a.subscribe("tavos:add"), "events.subscribe", { events: ["tavos:add"] }],
    [
      "unsubscribe one event",
      (a: BackendApi) => a.unsubscribe("transfer.peers"),
      "events.unsubscribe",
      { events: ["transfer.peers"] },
    ],
    [
      "tavos.list as the downloads store sends it",
      (a: BackendApi) => a.tavos.list(undefined, "desc"),
      "tavos.list",
      { sortOrder: "desc" },
    ],
    [
      "tavos.exportToFile",
      (a: BackendApi) => a.tavos.exportToFile("id1", "/x.tavo", true, false),
      "tavos.exportToFile",
      { tavoID: "id1", filePath: "/x.tavo", minifyJSON: true, compress: false },
    ],
    [
      "tavonets.exportAllToFile",
      (a: BackendApi) => a.tavonets.exportAllToFile("/n.tavonet", false, true),
      "tavonets.exportAllToFile",
      { filePath: "/n.tavonet", minifyJSON: false, compress: true },
    ],
    [
      "tavos.create with some options",
      (a: BackendApi) => a.tavos.create("/data", { name: "D", addToSharing: true, description: undefined }),
      "tavos.create",
      { dataPath: "/data", name: "D", addToSharing: true },
    ],
    [
      "tavos.importFromJSON",
      (a: BackendApi) => a.tavos.importFromJSON("{}", "/dl", { overwrite: true, enableSharing: false }),
      "tavos.importFromJSON",
      { json: "{}", downloadPath: "/dl", overwrite: true, enableSharing: false },
    ],
    [
      "fs.readCompressed defaults to gzip",
      (a: BackendApi) => a.fs.readCompressed("/a.gz"),
      "fs.readCompressed",
      { path: "/a.gz", algorithm: "gzip" },
    ],
    [
      "tavonets.importFromFile defaults to disabled",
      (a: BackendApi) => a.tavonets.importFromFile("/n"),
      "tavonets.importFromFile",
      { path: "/n", enabled: false },
    ],
    [
      "tavonets.setEnabled",
      (a: BackendApi) => a.tavonets.setEnabled("net", true),
      "tavonets.setEnabled",
      { networkID: "net", enabled: true },
    ],
    [
      "tavos.move",
      (a: BackendApi) => a.tavos.move("t", "/new", true, false),
      "tavos.move",
      { tavoID: "t", newDirectory: "/new", moveData: true, createSubdirectory: false },
    ],
    [
      "call with a left-out key",
      (a: BackendApi) => a.call("transfer.enableUpload", { tavoID: "t", extra: undefined }),
      "transfer.enableUpload",
      { tavoID: "t" },
    ],
  ])("%s", async (_name, operation, method, params) => {
    const sent = await roundTrip(operation, { content: "" });
    expect(sent.method).toBe(method);
    expect(sent.params).toEqual(params);
  });

  it.each([
    [(a: BackendApi) => a.fs.readText("/a"), "fs.readText"],
    [(a: BackendApi) => a.fs.readCompressed("/a.gz"), "fs.readCompressed"],
  ])("returns the text itself for %s", async (operation, method) => {
    const sent = await roundTrip(operation, { content: "hello" });
    expect(sent.method).toBe(method);
    expect(sent.value).toBe("hello");
  });

  it("answers a missing TAVO with null", async () => {
    expect((await roundTrip((a) => a.tavos.get("nope"), null)).value).toBeNull();
  });

  it("forwards event registration to the client only", async () => {
    const seen: unknown[] = [];
    const before = server.requests.length;
    const listener = (data: { online: boolean }) => seen.push(data.online);
    api.on("internet:status", listener);
    await roundTrip((a) => a.fs.info());
    server.sockets.at(-1)!.send(JSON.stringify({ event: "internet:status", data: { online: false } }));
    await roundTrip((a) => a.fs.info());
    api.off("internet:status", listener);
    server.sockets.at(-1)!.send(JSON.stringify({ event: "internet:status", data: { online: true } }));
    await roundTrip((a) => a.fs.info());
    expect(seen).toEqual([false]);
    expect(server.requests.slice(before).map((r) => r.method)).toEqual(["fs.info", "fs.info", "fs.info"]);
  });
});
