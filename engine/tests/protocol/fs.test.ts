import { chmodSync, existsSync, mkdirSync, readFileSync, statSync, symlinkSync, writeFileSync } from "node:fs";
import { homedir } from "node:os";
import { join } from "node:path";
import { gunzipSync, gzipSync } from "node:zlib";
import { beforeEach, describe, expect, it } from "vitest";
import { client, useEngine } from "./engine";
import { remove, scratch } from "./tavo-fixture";

let dir: string;

useEngine();
beforeEach(() => {
  dir = scratch("fs");
  return () => remove(dir);
});

interface Entry {
  name: string;
  path: string;
  type: string;
  size?: number;
  modified?: string;
  hidden: boolean;
}

describe("fs.info and fs.list", () => {
  it("describes the engine's file system for a loopback client", async () => {
    await expect(client.call("fs.info")).resolves.toEqual({
      separator: "/",
      home: process.env.HOME ?? homedir(),
      localFilesystem: true,
    });
  });

  it("lists directories first, then by name, marking dot files hidden", async () => {
    mkdirSync(join(dir, "zeta"));
    mkdirSync(join(dir, "Alpha"));
    writeFileSync(join(dir, "b.txt"), "12345");
    writeFileSync(join(dir, "A.txt"), "");
    writeFileSync(join(dir, ".hidden"), "x");
    symlinkSync(join(dir, "zeta"), join(dir, "link-to-dir"));
    symlinkSync(join(dir, "missing"), join(dir, "dangling"));
    const result = await client.call<{ path: string; entries: Entry[] }>("fs.list", {
      path: dir + "/",
    });
    expect(result.path).toBe(dir);
    expect(result.entries.map((e) => [e.name, e.type, e.hidden])).toEqual([
      ["Alpha", "directory", false],
      ["link-to-dir", "directory", false],
      ["zeta", "directory", false],
      [".hidden", "file", true],
      ["A.txt", "file", false],
      ["b.txt", "file", false],
      ["dangling", "symlink", false],
    ]);
    const file = result.entries.find((e) => e.name === "b.txt")!;
    expect(file.path).toBe(join(dir, "b.txt"));
    expect(file.size).toBe(5);
    expect(new Date(file.modified!).getTime()).toBeGreaterThan(Date.now() - 60_000);
  });

  it("lists the root for an empty path", async () => {
    const result = await client.call<{ path: string; entries: Entry[] }>("fs.list", { path: "" });
    expect(result.path).toBe("/");
    expect(result.entries.map((e) => e.name)).toContain("tmp");
  });

  it.skipIf(process.getuid?.() === 0)("answers an unreadable directory with {error, path}", async () => {
    const locked = join(dir, "locked");
    mkdirSync(locked);
    chmodSync(locked, 0);
    try {
      const result = await client.call<Record<string, unknown>>("fs.list", { path: locked });
      expect(result.error).toBeTruthy();
      expect(result.path).toBe(locked);
    } finally {
      chmodSync(locked, 0o700);
    }
  });

  it("rejects a missing directory with FS_NOT_FOUND and the path", async () => {
    const missing = join(dir, "missing");
    await expect(client.call("fs.list", { path: missing })).rejects.toMatchObject({
      code: "FS_NOT_FOUND",
      detail: missing,
    });
  });
});

describe("reading and writing", () => {
  it("writes text atomically and reads it back", async () => {
    const file = join(dir, "note.txt");
    const content = "line 1\nžluťoučký kůň\n";
    await expect(client.call("fs.writeText", { path: file, content })).resolves.toEqual({
      success: true,
    });
    await expect(client.call("fs.readText", { path: file })).resolves.toEqual({ content });
    await client.call("fs.writeText", { path: file, content: "second" });
    expect(readFileSync(file, "utf8")).toBe("second");
  });

  it("never wipes a file with content when creating an empty one", async () => {
    const file = join(dir, "keep.txt");
    writeFileSync(file, "precious");
    const result = await client.call<{ success: boolean; error: string }>("fs.writeText", {
      path: file,
      content: "",
    });
    expect(result.success).toBe(false);
    expect(result.error).toContain("FS_ALREADY_EXISTS");
    expect(readFileSync(file, "utf8")).toBe("precious");
    // an explicit overwrite may empty it
    await client.call("fs.writeText", { path: file, content: "", overwrite: true });
    expect(readFileSync(file, "utf8")).toBe("");
  });

  it("refuses createNew over an existing file", async () => {
    const file = join(dir, "exists.txt");
    writeFileSync(file, "old");
    const result = await client.call<{ success: boolean; error: string }>("fs.writeText", {
      path: file,
      content: "new",
      createNew: true,
    });
    expect(result).toMatchObject({ success: false });
    expect(result.error).toMatch(/^FS_ALREADY_EXISTS/);
    expect(readFileSync(file, "utf8")).toBe("old");
  });

  it("reports a write into a missing directory as success false", async () => {
    const result = await client.call<{ success: boolean; error: string }>("fs.writeText", {
      path: join(dir, "no", "such.txt"),
      content: "x",
    });
    expect(result.success).toBe(false);
    expect(result.error).toMatch(/^FS_NOT_FOUND/);
  });

  it("round-trips gzip with other tools", async () => {
    const file = join(dir, "data.json.gz");
    const content = JSON.stringify({ hello: "world", n: [1, 2, 3] });
    await client.call("fs.writeCompressed", { path: file, content });
    expect(gunzipSync(readFileSync(file)).toString()).toBe(content);
    const other = join(dir, "other.gz");
    writeFileSync(other, Buffer.concat([gzipSync("first "), gzipSync("second")]));
    await expect(client.call("fs.readCompressed", { path: other })).resolves.toEqual({
      content: "first second",
    });
  });

  const badGzip: [string, Buffer][] = [
    ["truncated gzip", gzipSync("some text that is long enough ".repeat(20)).subarray(0, 40)],
    ["plain text", Buffer.from("not compressed")],
    ["damaged gzip", Buffer.concat([Buffer.from([0x1f, 0x8b, 8, 0]), Buffer.alloc(30, 0xff)])],
  ];
  it.each(badGzip)("refuses to decompress %s", async (_name, bytes) => {
    const file = join(dir, "bad.gz");
    writeFileSync(file, bytes);
    await expect(client.call("fs.readCompressed", { path: file })).rejects.toMatchObject({
      code: "FS_INVALID",
    });
  });

  const badAlgorithms: [string, string][] = [
    ["fs.readCompressed", "UNSUPPORTED_DECOMPRESSION"],
    ["fs.writeCompressed", "UNSUPPORTED_COMPRESSION"],
  ];
  it.each(badAlgorithms)("%s refuses an algorithm other than gzip", async (method, code) => {
    const file = join(dir, "x.bz2");
    await expect(client.call(method, { path: file, content: "x", algorithm: "bzip2" })).rejects.toMatchObject({
      code,
      detail: "bzip2",
    });
    expect(existsSync(file)).toBe(false);
  });

  it("refuses to read a directory as text", async () => {
    await expect(client.call("fs.readText", { path: dir })).rejects.toMatchObject({
      code: "FS_IS_DIRECTORY",
      detail: dir,
    });
  });
});

describe("changing the tree", () => {
  it("tells what exists", async () => {
    writeFileSync(join(dir, "f"), "");
    const cases: [string, unknown][] = [
      [join(dir, "f"), { exists: true, type: "file" }],
      [dir, { exists: true, type: "directory" }],
      [join(dir, "nothing"), { exists: false }],
    ];
    for (const [path, expected] of cases) await expect(client.call("fs.exists", { path })).resolves.toEqual(expected);
  });

  it("creates a directory once", async () => {
    const made = join(dir, "made");
    await client.call("fs.mkdir", { path: made });
    expect(statSync(made).isDirectory()).toBe(true);
    await expect(client.call("fs.mkdir", { path: made })).rejects.toMatchObject({
      code: "FS_ALREADY_EXISTS",
      detail: made,
    });
    await expect(client.call("fs.mkdir", { path: join(dir, "a", "b") })).rejects.toMatchObject({
      code: "FS_NOT_FOUND",
    });
  });

  it("renames within the directory and never over an existing entry", async () => {
    writeFileSync(join(dir, "old.txt"), "content");
    writeFileSync(join(dir, "taken.txt"), "other");
    await client.call("fs.rename", { path: join(dir, "old.txt"), newName: "new.txt" });
    expect(readFileSync(join(dir, "new.txt"), "utf8")).toBe("content");
    await expect(client.call("fs.rename", { path: join(dir, "new.txt"), newName: "taken.txt" })).rejects.toMatchObject({
      code: "FS_ALREADY_EXISTS",
    });
    expect(readFileSync(join(dir, "taken.txt"), "utf8")).toBe("other");
  });

  const badNames = ["../escape.txt", "sub/name.txt", "..", ".", "", "a\u0000b"];
  it.each(badNames)("refuses the new name %j and changes nothing", async (newName) => {
    writeFileSync(join(dir, "stay.txt"), "x");
    await expect(client.call("fs.rename", { path: join(dir, "stay.txt"), newName })).rejects.toMatchObject({
      code: "FS_INVALID",
    });
    expect(existsSync(join(dir, "stay.txt"))).toBe(true);
  });

  it("deletes a file, a whole tree, and a link without its target", async () => {
    mkdirSync(join(dir, "tree", "deep"), { recursive: true });
    writeFileSync(join(dir, "tree", "deep", "f"), "x");
    mkdirSync(join(dir, "target"));
    writeFileSync(join(dir, "target", "kept"), "x");
    symlinkSync(join(dir, "target"), join(dir, "link"));
    writeFileSync(join(dir, "file"), "x");
    for (const name of ["file", "tree", "link"]) await client.call("fs.delete", { path: join(dir, name) });
    expect(existsSync(join(dir, "file"))).toBe(false);
    expect(existsSync(join(dir, "tree"))).toBe(false);
    expect(existsSync(join(dir, "link"))).toBe(false);
    expect(existsSync(join(dir, "target", "kept"))).toBe(true);
    await expect(client.call("fs.delete", { path: join(dir, "file") })).rejects.toMatchObject({
      code: "FS_NOT_FOUND",
    });
  });

  it("refuses to open a missing file", async () => {
    await expect(client.call("fs.open", { path: join(dir, "none.pdf") })).rejects.toMatchObject({
      code: "FS_NOT_FOUND",
    });
  });
});

describe("bad paths", () => {
  const cases: [string, Record<string, unknown>, string][] = [
    ["a NUL in the path", { path: "/tmp/a\u0000b" }, "FS_INVALID"],
    ["a relative path", { path: "relative/file" }, "FS_INVALID"],
    ["a path that could pass for an option", { path: "--help" }, "FS_INVALID"],
    ["no path", {}, "MISSING_PARAMETER"],
    ["a path that is no string", { path: 42 }, "INVALID_INPUT_TYPE"],
  ];
  const methods = ["fs.readText", "fs.exists", "fs.mkdir", "fs.delete", "fs.open"];
  for (const method of methods)
    it.each(cases)(`${method} refuses %s`, async (_name, params, code) => {
      await expect(client.call(method, params)).rejects.toMatchObject({ code });
    });
});
