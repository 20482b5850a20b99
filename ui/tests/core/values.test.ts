import { describe, expect, it } from "vitest";
import { ApiError } from "../../core/api-error";
import {
  checksumAlgorithms,
  ensureTrailingSeparator,
  formatSize,
  isGzipName,
  joinPath,
  parseSize,
  sanitizeName,
  shortenId,
  splitPath,
  withDetail,
} from "../../core/values";

describe("parseSize", () => {
  it.each([
    ["1.5K", 1536],
    ["  10 mb  ", 10485760],
    ["512B", 512],
    ["1 k", 1024],
    ["0", 0],
    ["7.9", 7],
    ["1.5", 1],
    ["2G", 2 * 1024 ** 3],
    ["1t", 1024 ** 4],
    ["1Y", 1024 ** 8],
    ["0.5KB", 512],
  ])("%j → %d bytes", (text, bytes) => {
    expect(parseSize(text)).toBe(bytes);
  });

  it("returns a number unchanged", () => {
    expect(parseSize(1234.5)).toBe(1234.5);
  });

  it.each(["1e3", "-5", "B", "1.5.5K", "", "K", "1KK", "1 X", "1.K", ".5K", "5 B B"])("rejects %j", (text) => {
    let thrown: unknown;
    try {
      parseSize(text);
    } catch (error) {
      thrown = error;
    }
    expect(thrown).toBeInstanceOf(ApiError);
    expect(thrown).toMatchObject({ code: "INVALID_SIZE_FORMAT", message: "INVALID_SIZE_FORMAT" });
    expect((thrown as ApiError).detail).toBeUndefined();
  });
});

describe("formatSize", () => {
  it.each([
    [undefined, "—"],
    [null, "—"],
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.00 KB"],
    [1536, "1.50 KB"],
    [1024 ** 2 - 1, "1024.00 KB"],
    [1048576, "1.00 MB"],
    [1024 ** 3, "1.00 GB"],
    [2 * 1024 ** 3, "2.00 GB"],
    [5 * 1024 ** 4, "5120.00 GB"],
  ])("%j → %s", (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe("paths", () => {
  it.each([
    ["/data/file.txt", "", { directory: "/data", fileName: "file.txt" }],
    ["/file.txt", "", { directory: "/", fileName: "file.txt" }],
    ["C:\\data\\", "", { directory: "C:\\data" }],
    ["C:\\data\\x.tavo", "", { directory: "C:\\data", fileName: "x.tavo" }],
    ["name.tavo", "/home/u", { directory: "/home/u", fileName: "name.tavo" }],
    ["   ", "/fallback", { directory: "/fallback" }],
    ["  /a/b  ", "", { directory: "/a", fileName: "b" }],
    ["/a\\b/c", "", { directory: "/a\\b", fileName: "c" }],
    ["/", "", { directory: "/" }],
  ])("split %j (fallback %j)", (text, fallback, expected) => {
    expect(splitPath(text, fallback)).toEqual(expected);
  });

  it.each([
    ["/data/", "x", "/data/x"],
    ["/data", "x", "/data/x"],
    ["/", "x", "/x"],
    ["C:\\data", "x", "C:\\data\\x"],
    ["C:\\data\\", "x", "C:\\data\\x"],
    ["", "x", "/x"],
  ])("join %j and %j", (directory, name, expected) => {
    expect(joinPath(directory, name)).toBe(expected);
  });

  it.each([
    ["", ""],
    ["/a", "/a/"],
    ["/a/", "/a/"],
    ["C:\\a\\", "C:\\a\\"],
    ["C:\\a", "C:\\a/"],
  ])("ensure trailing separator of %j", (path, expected) => {
    expect(ensureTrailingSeparator(path)).toBe(expected);
  });

  it.each([
    ["net.tavonet.gz", true],
    ["NET.TAVONET.GZIP", true],
    ["a.gz.json", false],
    ["gz", false],
  ])("is gzip name %j", (path, expected) => {
    expect(isGzipName(path)).toBe(expected);
  });
});

describe("names and ids", () => {
  it.each([
    ['My <Net>: "one"/two\\three|?*', "My Net onetwothree"],
    ["  many   spaces\tand\nlines  ", "many spaces and lines"],
    ["", ""],
  ])("sanitise %j", (text, expected) => {
    expect(sanitizeName(text)).toBe(expected);
  });

  it.each([
    ["a".repeat(16), 16, "a".repeat(16)],
    ["0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 16, "012345...abcdef"],
    ["abcdefghij", 8, "abcdef...efghij"],
  ])("shorten %j to %d", (id, max, expected) => {
    expect(shortenId(id, max)).toBe(expected);
  });

  it("shortens a 64-character id to 15 characters by default", () => {
    expect(shortenId("f".repeat(64))).toHaveLength(15);
  });

  it.each([
    ["Failed to delete", "Access denied", "Failed to delete: Access denied"],
    ["Failed to delete", "", "Failed to delete"],
    ["Failed to delete", undefined, "Failed to delete"],
  ])("with detail %j %j", (prefix, detail, expected) => {
    expect(withDetail(prefix, detail)).toBe(expected);
  });

  it("offers the checksum algorithms in order, sha256 first", () => {
    expect(checksumAlgorithms).toEqual([
      "sha256",
      "sha384",
      "sha512",
      "sha512-256",
      "sha3-256",
      "sha3-384",
      "sha3-512",
      "blake2b256",
      "blake2b512",
      "blake2s256",
    ]);
  });
});
