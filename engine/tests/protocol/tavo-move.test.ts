import { existsSync, readdirSync } from "node:fs";
import { basename, join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { client, restartEngine, useEngine } from "./engine";
import { type TavoRecord, rejectsWith, remove, scratch, until, verified, writeTree } from "./tavo-fixture";

// tmpfs next to the disk-backed temp directory gives a move across file systems (copy, check,
// remove); two directories under the temp directory give a move by rename.
const otherFs = existsSync("/dev/shm") ? "/dev/shm" : undefined;

const made: string[] = [];
afterAll(() => remove(...made));
useEngine("tavos:move", "tavos:move:status", "tavos:move:progress", "tavos:verify");

function place(prefix: string, base?: string) {
  const dir = scratch(prefix, base);
  made.push(dir);
  return dir;
}

async function createIn(dir: string, files: Record<string, string | Buffer>, chunkSize = 4096) {
  writeTree(dir, files);
  const top = Object.keys(files)[0]!.split("/")[0]!;
  // Named after the scratch directory: the same data under the same name is the same TAVO.
  const { tavoID } = await client.call<{ tavoID: string }>("tavos.create", {
    dataPath: join(dir, top),
    name: basename(dir),
    chunkSize,
  });
  return tavoID;
}

const dataset = {
  "set/a.bin": Buffer.alloc(20000, 1),
  "set/deep/b.bin": Buffer.alloc(9000, 2),
  "set/empty.txt": "",
};

describe("tavos.move", () => {
  const modes: [string, string | undefined][] = [
    ["across file systems", otherFs],
    ["within one file system", undefined],
  ];
  it.each(modes)("moves the data %s, reporting progress, and leaves unrelated files", async (_mode, base) => {
    const source = place("move-src", base);
    const target = place("move-dst");
    const tavoID = await createIn(source, dataset);
    writeTree(source, { "set/unrelated.txt": "not part of the TAVO" });
    const from = client.events.length;

    expect(
      await client.call("tavos.move", {
        tavoID,
        newDirectory: target,
        moveData: true,
        createSubdirectory: false,
      }),
    ).toBe(true);

    const moved = await until<{ tavoID: string; directory: string }>(
      client,
      "tavos:move",
      (d) => d.tavoID === tavoID,
      from,
    );
    expect(moved.directory).toBe(target);
    const events = client.events.slice(from).filter((e) => (e.data as { tavoID?: string }).tavoID === tavoID);
    const status = events
      .filter((e) => e.event === "tavos:move:status")
      .map((e) => (e.data as { moving: boolean }).moving);
    expect(status[0]).toBe(true);
    await until(
      client,
      "tavos:move:status",
      (d: { tavoID: string; moving: boolean }) => d.tavoID === tavoID && !d.moving,
      from,
    );
    const progress = events
      .filter((e) => e.event === "tavos:move:progress")
      .map((e) => e.data as Record<string, unknown>);
    expect(progress[0]).toMatchObject({
      type: "file-list",
      totalBytes: 29000,
    });
    expect(progress.filter((p) => p.type === "file").at(-1)).toMatchObject({
      completedBytes: 29000,
    });

    expect(readdirSync(join(target, "set")).sort()).toEqual(["a.bin", "deep", "empty.txt"]);
    expect(readdirSync(join(source, "set"))).toEqual(["unrelated.txt"]);
    const record = await verified(client, tavoID);
    expect(record.directory).toBe(target);
    expect(record.verifiedChunks).toBe(record.totalChunks);
  });

  it("puts the data into a subdirectory named after the TAVO, or only re-points it", async () => {
    const source = place("sub-src");
    const target = place("sub-dst");
    const tavoID = await createIn(source, {
      "named/x.bin": Buffer.alloc(5000, 3),
    });
    await client.call("tavos.move", {
      tavoID,
      newDirectory: `${target}/`,
      moveData: true,
      createSubdirectory: true,
    });
    const sub = join(target, basename(source));
    expect(existsSync(join(sub, "named", "x.bin"))).toBe(true);

    await client.call("tavos.move", {
      tavoID,
      newDirectory: source,
      moveData: false,
      createSubdirectory: false,
    });
    const record = await client.call<TavoRecord>("tavos.get", { tavoID });
    expect(record.directory).toBe(source);
    expect(existsSync(join(sub, "named", "x.bin"))).toBe(true);
  });

  it("refuses a target that already holds one of the files, moving nothing", async () => {
    const source = place("busy-src");
    const target = place("busy-dst");
    const tavoID = await createIn(source, dataset);
    writeTree(target, { "set/deep/b.bin": "someone else's" });
    await rejectsWith(
      client.call("tavos.move", {
        tavoID,
        newDirectory: target,
        moveData: true,
        createSubdirectory: false,
      }),
      "FS_ALREADY_EXISTS",
    );
    const record = await client.call<TavoRecord>("tavos.get", { tavoID });
    expect(record.directory).toBe(source);
    expect(existsSync(join(source, "set/a.bin"))).toBe(true);
  });

  it.each(modes)("survives a SIGKILL mid-move %s with every file in the TAVO's directory", async (_mode, base) => {
    const source = place("kill-src", base);
    const target = place("kill-dst");
    const files: Record<string, Buffer> = {};
    for (let i = 0; i < 40; i++) files[`bulk/f${String(i).padStart(2, "0")}.bin`] = Buffer.alloc(2 << 20, i);
    const tavoID = await createIn(source, files, 1 << 20);
    const from = client.events.length;
    void client
      .call("tavos.move", {
        tavoID,
        newDirectory: target,
        moveData: true,
        createSubdirectory: false,
      })
      .catch(() => undefined);
    await until(client, "tavos:move:progress", (d: { type: string }) => d.type === "file", from);

    await restartEngine();
    const record = await verified(client, tavoID);
    expect([source, target]).toContain(record.directory);
    expect(record.verifiedChunks).toBe(record.totalChunks);
    const other = record.directory === source ? target : source;
    const leftovers = existsSync(join(other, "bulk")) ? readdirSync(join(other, "bulk")) : [];
    expect(leftovers).toEqual([]);
  });
});
