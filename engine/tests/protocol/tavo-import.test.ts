import { readFileSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { gunzipSync, gzipSync } from "node:zlib";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { client, engine, useEngine } from "./engine";
import { type TavoRecord, rejectsWith, scratch, until, useWork, work, writeTree } from "./tavo-fixture";

interface Manifest {
  id: string;
  name: string;
  files: { path: string }[];
}

useWork("import");
useEngine("tavos:add", "tavos:remove", "tavos:verify");
let ids: string[];
let server: Server;
let serverUrl: string;
const served = new Map<string, Buffer>();

async function listIds(): Promise<string[]> {
  const list = await client.call<{ items: { id: string }[] }>("tavos.list", {});
  return list.items.map((i) => i.id).sort();
}

async function forgetAll() {
  for (const tavoID of await listIds())
    await client.call("tavos.delete", {
      tavoID,
      deleteTAVO: true,
      deleteData: false,
    });
}

beforeAll(async () => {
  writeTree(work, {
    "alpha/one.txt": "first dataset\n".repeat(500),
    "beta/two.txt": "second dataset\n".repeat(300),
  });
  ids = [];
  for (const name of ["alpha", "beta"]) {
    const r = await client.call<{ tavoID: string }>("tavos.create", {
      dataPath: join(work, name),
      chunkSize: 1024,
    });
    ids.push(r.tavoID);
  }
  // Exported once while both TAVOs exist; the import tests start from an empty engine.
  await client.call("tavos.exportAllToFile", {
    filePath: join(work, "all.tavos"),
  });
  await client.call("tavos.exportAllToFile", {
    filePath: join(work, "both.tavos.gz"),
    compress: true,
  });
  await client.call("tavos.exportToFile", {
    tavoID: ids[0],
    filePath: join(work, "alpha.tavo"),
  });
  server = createServer((req, res) => {
    const body = served.get(req.url ?? "");
    res.writeHead(body ? 200 : 404).end(body);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  serverUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});
afterAll(async () => {
  await new Promise((resolve) => server.close(resolve));
});

describe("export", () => {
  it("writes one manifest, plain or gzip, that parses back to the same TAVO", async () => {
    for (const compress of [false, true]) {
      const filePath = join(work, compress ? "alpha.tavo.gz" : "alpha.tavo");
      const answer = await client.call("tavos.exportToFile", {
        tavoID: ids[0],
        filePath,
        minifyJSON: compress,
        compress,
      });
      expect(answer).toEqual({ success: true });
      const raw = readFileSync(filePath);
      const text = compress ? gunzipSync(raw).toString() : raw.toString();
      expect(text.includes("\n")).toBe(!compress);
      expect((JSON.parse(text) as Manifest).id).toBe(ids[0]);
      const parsed = await client.call<Manifest[]>("tavos.parseFromFile", {
        filePath,
      });
      expect(parsed.map((m) => m.id)).toEqual([ids[0]]);
    }
  });

  it("writes all TAVOs as a list and reports what it cannot write", async () => {
    const filePath = join(work, "all.tavos");
    expect(
      await client.call("tavos.exportAllToFile", {
        filePath,
        minifyJSON: true,
        compress: false,
      }),
    ).toEqual({
      success: true,
    });
    const list = JSON.parse(readFileSync(filePath, "utf8")) as Manifest[];
    expect(list.map((m) => m.id).sort()).toEqual([...ids].sort());

    const failed = await client.call<{ success: boolean }>("tavos.exportToFile", {
      tavoID: ids[0],
      filePath: join(work, "no/such/dir/x.tavo"),
    });
    expect(failed.success).toBe(false);
    await rejectsWith(client.call("tavos.exportToFile", { tavoID: "unknown", filePath }), "TAVO_NOT_FOUND");
    await rejectsWith(
      client.call("tavos.exportToFile", {
        tavoID: ids[0],
        filePath,
        compressionAlgorithm: "zstd",
      }),
      "UNSUPPORTED_COMPRESSION",
    );
  });
});

describe("import", () => {
  it("refuses a whole .tavos.gz list when one manifest has an unsafe path", async () => {
    const list = JSON.parse(readFileSync(join(work, "all.tavos"), "utf8")) as Manifest[];
    list[1]!.files[0]!.path = "../../etc/passwd";
    const bad = join(work, "bad.tavos.gz");
    writeFileSync(bad, gzipSync(JSON.stringify(list)));
    await forgetAll();

    const error = await rejectsWith(
      client.call("tavos.importFromFile", {
        filePath: bad,
        downloadPath: work,
      }),
      "TAVO_INVALID_FORMAT",
    );
    expect(error.detail).toContain("../../etc/passwd");
    await rejectsWith(client.call("tavos.parseFromFile", { filePath: bad }), "TAVO_INVALID_FORMAT");
    expect(await listIds()).toEqual([]);
  });

  it("imports a list, finds the data already present by verifying it, and asks before replacing", async () => {
    await forgetAll();
    const filePath = join(work, "both.tavos.gz");
    const from = client.events.length;
    const answer = await client.call<{ imported: string[] }>("tavos.importFromFile", {
      filePath,
      downloadPath: work,
      enableDownloading: true,
    });
    expect([...answer.imported].sort()).toEqual([...ids].sort());
    for (const tavoID of ids) {
      await until(
        client,
        "tavos:verify",
        (d: { tavoID: string; done?: boolean }) => d.tavoID === tavoID && !!d.done,
        from,
      );
      const record = await client.call<TavoRecord>("tavos.get", { tavoID });
      expect(record.directory).toBe(work);
      expect(record.verifiedChunks).toBe(record.totalChunks);
    }
    const list = await client.call<{ downloadEnabled: string[] }>("tavos.list", {});
    expect([...list.downloadEnabled].sort()).toEqual([...ids].sort());

    await rejectsWith(client.call("tavos.importFromFile", { filePath, downloadPath: work }), "TAVO_ALREADY_EXISTS");
    const again = await client.call<{ imported: string[] }>("tavos.importFromFile", {
      filePath,
      downloadPath: join(work, "elsewhere"),
      overwrite: true,
    });
    expect(again.imported.length).toBe(2);
    const moved = await client.call<TavoRecord>("tavos.get", {
      tavoID: ids[0],
    });
    expect(moved.directory).toBe(join(work, "elsewhere"));
  });

  it("imports one manifest from JSON text and refuses malformed ones with their code", async () => {
    await forgetAll();
    const text = readFileSync(join(work, "alpha.tavo"), "utf8");
    const manifest = JSON.parse(text) as Record<string, unknown>;

    const cases: [string, string, string][] = [
      ["a list", JSON.stringify([manifest]), "TAVO_UNEXPECTED_ARRAY"],
      ["no id", JSON.stringify({ ...manifest, id: "" }), "TAVO_MISSING_ID"],
      ["no created", JSON.stringify({ ...manifest, created: undefined }), "TAVO_MISSING_CREATED"],
      ["a bad chunk size", JSON.stringify({ ...manifest, chunkSize: -1 }), "TAVO_INVALID_CHUNK_SIZE"],
      ["md5", JSON.stringify({ ...manifest, checksumAlgo: "md5" }), "TAVO_UNSUPPORTED_CHECKSUM"],
      ["a renamed copy", JSON.stringify({ ...manifest, name: "not the signed name" }), "TAVO_INVALID_FORMAT"],
      ["a number", "42", "TAVO_INVALID_FORMAT"],
      ["broken JSON", text.slice(0, 40), "INVALID_JSON"],
    ];
    for (const [, json, code] of cases) {
      await rejectsWith(client.call("tavos.importFromJSON", { json, downloadPath: work }), code);
    }
    expect(await listIds()).toEqual([]);

    const added = until<TavoRecord>(client, "tavos:add", (d) => d.id === ids[0], client.events.length);
    await client.call("tavos.importFromJSON", {
      json: text,
      downloadPath: `${work}/`,
    });
    expect((await added).directory).toBe(work);
    expect(await listIds()).toEqual([ids[0]]);
  });

  it("parses and imports from a URL, gzip or plain, and reports HTTP failures", async () => {
    await forgetAll();
    const filePath = join(work, "all.tavos");
    served.set("/both.tavos.gz", gzipSync(readFileSync(filePath)));
    served.set("/both.tavos", readFileSync(filePath));
    const parsed = await client.call<Manifest[]>("tavos.parseFromURL", {
      url: `${serverUrl}/both.tavos.gz`,
    });
    expect(parsed.map((m) => m.id).sort()).toEqual([...ids].sort());
    await client.call("tavos.importFromURL", {
      url: `${serverUrl}/both.tavos`,
      downloadPath: work,
    });
    expect(await listIds()).toEqual([...ids].sort());
    await rejectsWith(client.call("tavos.parseFromURL", { url: `${serverUrl}/missing` }), "HTTP_ERROR");
  });

  it("backs every manifest up into the data directory and refuses an empty export", async () => {
    const backup = await client.call<{ success: boolean; filePath: string }>("tavos.backup");
    expect(backup.success).toBe(true);
    expect(backup.filePath.startsWith(engine.datadir)).toBe(true);
    const saved = JSON.parse(gunzipSync(readFileSync(backup.filePath)).toString()) as Manifest[];
    expect(saved.map((m) => m.id).sort()).toEqual(await listIds());

    await forgetAll();
    await rejectsWith(
      client.call("tavos.exportAllToFile", {
        filePath: join(work, "none.tavos"),
      }),
      "NO_TAVOS",
    );
  });
});
