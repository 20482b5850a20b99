import {
  closeSync,
  mkdirSync,
  openSync,
  readFileSync,
  readdirSync,
  renameSync,
  symlinkSync,
  truncateSync,
  writeSync,
} from "node:fs";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { client, restartEngine, useEngine } from "./engine";
import { type TavoRecord, rejectsWith, scratch, until, useWork, verified, work, writeTree } from "./tavo-fixture";

useWork("create");
useEngine("tavos:add", "tavos:verify", "tavos.create:progress");

// 106496 bytes: with 64 KiB chunks, one full chunk and one of 40960 bytes. The digests come from
// `openssl dgst -<algo>` and `b2sum -l 256` over the two halves.
const fixture = Buffer.from("quorvane protocol fixture\n".repeat(4096));
const digests: [string, string, string][] = [
  [
    "sha256",
    "ebea4b773e855a33da798616c9b3bed8754b0941a13d2736ff01619ef26b064f",
    "8313cfc0168c66b139794d604a98b913c4e547f7165ab32d3f84890f2577d95e",
  ],
  [
    "sha384",
    "39a6f29d204b2e0df8d6c64f041c553d0ad099a800b91e2da0d4134ad1fce48bb3174efc67af8c1ec73cf5fb7fdb039e",
    "0dd453476c83159ed71f6a9a444fd34a3121b300936840c2aad91d1f30810a26e46ec43bf947736aa0085a8c29ee9bfa",
  ],
  [
    "sha512",
    "30f266235a2f6ca8bf8550857d0fb8216e0288cbaa2fe609a1c2b352fb75ee381ff57a2f16b119b81ac0d0fa504e38944444eb47e574825a5ece92dd0a4ec818",
    "7629db39d52bba6bb3c7d9ab3541770fd14737591263d718a2693abbd92619494d74d7d47412a282de98ea6a1f1eae14ded27cebbd49661d3f29efd3bfe06324",
  ],
  [
    "sha512-256",
    "dadd442b9e6651f6b15852c38ebea186741fbad352c26d88563cb09f58d57f88",
    "50afd2c056c65e4ef6aed31e86f8e423d84a21bd2a4e9d49537f9a627445db4f",
  ],
  [
    "sha3-256",
    "f05cb4094cddae3e66c094688f906c7c7d30285feb43ce13d43c987cf5adca01",
    "9ee68a305aec573fc41c8217872c8409d4d2d263473960af0bc4caf035606aa5",
  ],
  [
    "sha3-384",
    "ff35f36b78ec86ff7e7f455512faf36c61145f8ae3e0ec675f34f78481039af57ffd49f06c406b31298837ee7c3a57a3",
    "269ffda79ecd170e4e89125c8e26ce23931eb87f033fbb855c57cc460108205a8f3997d7255147733dafd163471faf9d",
  ],
  [
    "sha3-512",
    "cb84a752b699abb5bbf30d9e0ac6972b362b25bcbc65be2134e6123bf690574fd3a0002b76290b68311534f7502c3636549669f26e93d262b74defeabd2b5cdd",
    "85025de33a461bdcfc7f9174d8d5e67f463f27407b388a428fd4ccc7e5caf66e20f336b81ee8121bd3568388d7869214b9c8c1385c730ea805aadf3159b2d4a8",
  ],
  [
    "blake2b256",
    "ed801edeef898419ce3be4e8af3c994839838b622508a35cf439dc20fcaad13c",
    "40fed1ff17430e95caf99da66bf9786ade59cfef15ab0802926a9b69dd2f6a5c",
  ],
  [
    "blake2b512",
    "0c666682aa3ed84818be32bdb7baf3179ac4a5de0588e0a63640df26906e939ec0569cea7d9e6e6d94a44856d910d5d373076882c6933ce9f534353e0a41649d",
    "171afe94cc94eb6079d7ec66eb5eaf5e525aed4cc4bd924995c02bc64766de2d924cc239e0edae9c2377d598fa5da2b479640ab69c0f41c614c45dd2e32992ab",
  ],
  [
    "blake2s256",
    "5380938decf343777aa3fc4c17a06cea838724436efe02f3fb0be9adc53dac27",
    "d69740efdcffee2e8d5169045f3d274cbf0e60256f82dadbba4d656ac3132d32",
  ],
];

interface Manifest {
  id: string;
  chunkSize: number;
  checksumAlgo: string;
  files: { path: string; size: number; checksums: string[] }[];
}

describe("tavos.create", () => {
  it.each(digests)("hashes chunks with %s like the reference tools", async (algorithm, first, second) => {
    const dir = scratch(`algo-${algorithm}`, work);
    writeTree(dir, { "fixture.bin": fixture });
    const tavoFile = join(dir, `${algorithm}.tavo.gz`);
    const result = await client.call<{ tavoID: string; tavoFile: string }>("tavos.create", {
      dataPath: join(dir, "fixture.bin"),
      chunkSize: 65536,
      algorithm,
      tavoFile,
      compress: true,
    });
    expect(result.tavoID).toMatch(/^[0-9a-f]{64}$/);
    expect(result.tavoFile).toBe(tavoFile);
    const manifest = JSON.parse(gunzipSync(readFileSync(tavoFile)).toString()) as Manifest;
    expect(manifest).toMatchObject({
      id: result.tavoID,
      chunkSize: 65536,
      checksumAlgo: algorithm,
    });
    expect(manifest.files).toEqual([
      {
        path: "fixture.bin",
        size: fixture.length,
        checksums: [first, second],
      },
    ]);
    // The manifest file is the one the engine accepts back.
    const parsed = await client.call<Manifest[]>("tavos.parseFromFile", {
      filePath: tavoFile,
    });
    expect(parsed[0]!.id).toBe(result.tavoID);
  });

  it("stores, announces and lists a directory, with links kept as links", async () => {
    const dir = scratch("tree", work);
    writeTree(dir, {
      "photos/a.jpg": Buffer.alloc(10000, 1),
      "photos/trip/b.jpg": Buffer.alloc(5000, 2),
      "photos/empty.txt": "",
    });
    mkdirSync(join(dir, "photos/none"));
    symlinkSync("/etc", join(dir, "photos/etc-link"));
    const from = client.events.length;
    const added = until<TavoRecord>(client, "tavos:add", () => true, from);
    const { tavoID } = await client.call<{ tavoID: string }>("tavos.create", {
      dataPath: join(dir, "photos"),
      description: "holiday",
      chunkSize: 4096,
      threads: 3,
      addToSharing: true,
    });
    expect((await added).id).toBe(tavoID);

    const record = await client.call<TavoRecord>("tavos.get", { tavoID });
    expect(record).toMatchObject({
      name: "photos",
      directory: dir,
      totalSize: 15000,
      chunkSize: 4096,
      totalChunks: 3 + 2,
      verifiedChunks: 5,
    });
    expect(record.files.map((f) => [f.path, f.totalChunks])).toEqual([
      ["photos/a.jpg", 3],
      ["photos/empty.txt", 0],
      ["photos/trip/b.jpg", 2],
    ]);
    expect(record.directories.map((d) => d.path)).toEqual(["photos", "photos/none", "photos/trip"]);
    expect(record.links).toEqual([{ path: "photos/etc-link", target: "/etc" }]);

    const progress = client.events
      .slice(from)
      .filter((e) => e.event === "tavos.create:progress")
      .map(
        (e) =>
          e.data as {
            type: string;
            path?: string;
            files?: { path: string; chunks: number }[];
          },
      );
    expect(progress[0]!.type).toBe("file-list");
    expect(progress[0]!.files!.map((f) => f.chunks)).toEqual([3, 0, 2]);
    expect(
      progress
        .filter((p) => p.type === "file")
        .map((p) => p.path)
        .sort(),
    ).toEqual(record.files.map((f) => f.path));

    const list = await client.call<{
      items: { id: string }[];
      uploadEnabled: string[];
      downloadEnabled: string[];
    }>("tavos.list", { sortOrder: "desc" });
    expect(list.items[0]!.id).toBe(tavoID);
    expect(list.uploadEnabled).toContain(tavoID);
    expect(list.downloadEnabled).not.toContain(tavoID);

    await rejectsWith(
      client.call("tavos.create", {
        dataPath: join(dir, "photos"),
        description: "holiday",
        chunkSize: 4096,
      }),
      "TAVO_ALREADY_EXISTS",
    );
  });

  const refused: [string, (dir: string) => Record<string, unknown>, string][] = [
    ["an empty directory", (dir) => ({ dataPath: join(dir, "empty") }), "DIRECTORY_EMPTY"],
    ["a missing path", (dir) => ({ dataPath: join(dir, "missing") }), "IO_NOT_FOUND"],
    ["a device", () => ({ dataPath: "/dev/null" }), "INVALID_INPUT_TYPE"],
    ["an unknown algorithm", (dir) => ({ dataPath: join(dir, "one"), algorithm: "md5" }), "TAVO_UNSUPPORTED_CHECKSUM"],
    ["a zero chunk size", (dir) => ({ dataPath: join(dir, "one"), chunkSize: 0 }), "TAVO_INVALID_CHUNK_SIZE"],
    ["no data path", () => ({}), "MISSING_PARAMETER"],
  ];
  it.each(refused)("refuses %s", async (_what, params, code) => {
    const dir = scratch("refused", work);
    writeTree(dir, { "one/x": "x" });
    mkdirSync(join(dir, "empty"));
    await rejectsWith(client.call("tavos.create", params(dir)), code);
  });

  it("names the manifest file after the TAVO when given a directory", async () => {
    const dir = scratch("named", work);
    writeTree(dir, { "data/x.txt": "x" });
    const cases: [string, boolean, string][] = [
      ["Trip: 2025/2026?", false, "Trip 20252026.tavo"],
      ["  Two   words ", true, "Two words.tavo.gz"],
    ];
    for (const [name, compress, file] of cases) {
      const result = await client.call<{ tavoFile: string }>("tavos.create", {
        dataPath: join(dir, "data"),
        name,
        tavoFile: `${dir}/`,
        compress,
      });
      expect(result.tavoFile).toBe(join(dir, file));
      expect(readdirSync(dir)).toContain(file);
    }
  });

  it("stops on request, leaving no record and no manifest file", async () => {
    const dir = scratch("stop", work);
    const big = join(dir, "big.bin");
    closeSync(openSync(big, "w"));
    truncateSync(big, 2 ** 30); // sparse: hashing costs time, the disk nothing
    const before = await client.call<{ items: unknown[] }>("tavos.list", {});
    const from = client.events.length;
    const running = client.call("tavos.create", {
      dataPath: big,
      algorithm: "sha3-512",
      threads: 1,
      tavoFile: join(dir, "big.tavo"),
    });
    await until<{ type: string }>(client, "tavos.create:progress", (d) => d.type === "chunk", from);
    await client.call("tavos.stopCreate");
    await rejectsWith(running, "TAVO_CREATE_CANCELLED");
    expect(readdirSync(dir)).toEqual(["big.bin"]);
    const after = await client.call<{ items: unknown[] }>("tavos.list", {});
    expect(after.items.length).toBe(before.items.length);
  });
});

describe("tavos.verify", () => {
  it("finds exactly the damaged and missing chunks, and keeps them over a SIGKILL", async () => {
    const dir = scratch("verify", work);
    writeTree(dir, {
      "set/a.bin": Buffer.alloc(4 * 4096, 7),
      "set/b.bin": Buffer.alloc(3 * 4096, 9),
    });
    const { tavoID } = await client.call<{ tavoID: string }>("tavos.create", {
      dataPath: join(dir, "set"),
      chunkSize: 4096,
    });
    const fd = openSync(join(dir, "set/a.bin"), "r+");
    writeSync(fd, Buffer.from("X"), 0, 1, 2 * 4096 + 17); // third chunk of a.bin
    closeSync(fd);
    truncateSync(join(dir, "set/b.bin"), 4096 + 10); // b.bin keeps one whole chunk

    const from = client.events.length;
    const record = await verified(client, tavoID);
    expect(record.files.map((f) => [f.path, f.verifiedChunks, f.totalChunks])).toEqual([
      ["set/a.bin", 3, 4],
      ["set/b.bin", 1, 3],
    ]);
    expect(record.verifiedChunks).toBe(4);
    const flags = client.events
      .slice(from)
      .filter((e) => e.event === "tavos:verify")
      .map((e) => e.data as Record<string, unknown>);
    expect(flags[0]).toEqual({ tavoID, queued: true });
    expect(flags[1]).toEqual({ tavoID, started: true });
    expect(flags.at(-1)).toEqual({ tavoID, done: true });
    expect(flags).toContainEqual({
      tavoID,
      filePath: "set/a.bin",
      verifiedChunks: 3,
    });

    await restartEngine();
    const again = await client.call<TavoRecord>("tavos.get", { tavoID });
    expect(again.verifiedChunks).toBe(4);
  });

  it("marks a TAVO whose whole directory is gone, until a verification finds it again", async () => {
    const dir = scratch("gone", work);
    writeTree(dir, { "kept/x.bin": Buffer.alloc(5000, 4) });
    const { tavoID } = await client.call<{ tavoID: string }>("tavos.create", {
      dataPath: join(dir, "kept"),
      chunkSize: 4096,
    });
    renameSync(dir, `${dir}-away`);
    expect((await verified(client, tavoID)).verifiedChunks).toBe(0);
    type Item = { id: string; errorCode?: string; errorDetail?: string };
    const item = async () =>
      (await client.call<{ items: Item[] }>("tavos.list", {})).items.find((i) => i.id === tavoID);
    expect(await item()).toMatchObject({
      errorCode: "IO_NOT_FOUND",
      errorDetail: dir,
    });

    renameSync(`${dir}-away`, dir);
    expect((await verified(client, tavoID)).verifiedChunks).toBe(2);
    expect((await item())?.errorCode).toBeUndefined();
  });

  it("answers null for an unknown id and TAVO_NOT_FOUND when asked to verify it", async () => {
    expect(await client.call("tavos.get", { tavoID: "0".repeat(64) })).toBeNull();
    await rejectsWith(client.call("tavos.verify", { tavoID: "nope" }), "TAVO_NOT_FOUND");
  });
});
