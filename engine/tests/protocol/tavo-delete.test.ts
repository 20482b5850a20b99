import { existsSync, readdirSync, symlinkSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { client, restartEngine, useEngine } from "./engine";
import { type TavoRecord, rejectsWith, scratch, until, useWork, work, writeTree } from "./tavo-fixture";

useWork("delete");
useEngine("tavos:remove", "tavos:add");

async function createSet(name: string) {
  const dir = scratch(name, work);
  writeTree(dir, {
    "set/a.txt": "a".repeat(3000),
    "set/sub/b.txt": "b".repeat(100),
    "outside/keep.txt": "not in the TAVO",
  });
  symlinkSync("../outside", join(dir, "set/escape"));
  const { tavoID } = await client.call<{ tavoID: string }>("tavos.create", {
    dataPath: join(dir, "set"),
    name,
    chunkSize: 1024,
  });
  return { dir, tavoID };
}

describe("tavos.delete", () => {
  it("deletes only the listed data, never through a link, and keeps the TAVO when asked", async () => {
    const { dir, tavoID } = await createSet("data-only");
    writeTree(dir, { "set/sub/unrelated.txt": "added later" });

    expect(
      await client.call("tavos.delete", {
        tavoID,
        deleteTAVO: false,
        deleteData: true,
      }),
    ).toBe(true);

    expect(readdirSync(join(dir, "set"))).toEqual(["sub"]);
    expect(readdirSync(join(dir, "set/sub"))).toEqual(["unrelated.txt"]);
    expect(existsSync(join(dir, "outside/keep.txt"))).toBe(true);
    const record = await client.call<TavoRecord>("tavos.get", { tavoID });
    expect(record.verifiedChunks).toBe(0);
  });

  it("removes the TAVO with its data, announcing it, and the emptied directories with it", async () => {
    const { dir, tavoID } = await createSet("both");
    const removed = until<{ tavoID: string }>(client, "tavos:remove", (d) => d.tavoID === tavoID, client.events.length);

    expect(
      await client.call("tavos.delete", {
        tavoID,
        deleteTAVO: true,
        deleteData: true,
      }),
    ).toBe(true);

    expect((await removed).tavoID).toBe(tavoID);
    expect(readdirSync(dir)).toEqual(["outside"]);
    expect(await client.call("tavos.get", { tavoID })).toBeNull();
  });

  it("forgets the TAVO alone without touching its data, and survives a restart that way", async () => {
    const { dir, tavoID } = await createSet("record-only");
    await client.call("tavos.delete", {
      tavoID,
      deleteTAVO: true,
      deleteData: false,
    });
    expect(existsSync(join(dir, "set/a.txt"))).toBe(true);
    await restartEngine();
    expect(await client.call("tavos.get", { tavoID })).toBeNull();
    await rejectsWith(
      client.call("tavos.delete", {
        tavoID,
        deleteTAVO: true,
        deleteData: true,
      }),
      "TAVO_NOT_FOUND",
    );
  });
});
