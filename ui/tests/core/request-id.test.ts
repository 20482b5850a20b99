import { afterEach, describe, expect, it, vi } from "vitest";
import { requestId } from "../../core/request-id";

const v4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => vi.unstubAllGlobals());

describe("requestId", () => {
  it("is a fresh version-4 UUID", () => {
    const ids = new Set(Array.from({ length: 100 }, requestId));
    expect(ids.size).toBe(100);
    for (const id of ids) expect(id).toMatch(v4);
  });

  it("builds the same form from random bytes where randomUUID is missing", () => {
    vi.stubGlobal("crypto", { getRandomValues: (bytes: Uint8Array) => bytes.fill(0xff) });
    expect(requestId()).toBe("ffffffff-ffff-4fff-bfff-ffffffffffff");
  });
});
