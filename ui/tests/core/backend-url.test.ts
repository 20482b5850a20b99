import { describe, expect, it } from "vitest";
import { backendProtocols, resolveBackendUrl } from "../../core/backend-url";

describe("engine address", () => {
  it.each([
    [undefined, "ws://localhost:1158"],
    [null, "ws://localhost:1158"],
    [0, "ws://localhost:1158"],
    ["0", "ws://localhost:1158"],
    ["", "ws://localhost:1158"],
    [41234, "ws://localhost:41234"],
    ["41234", "ws://localhost:41234"],
  ])("injected port %j gives %s", (port, url) => {
    expect(resolveBackendUrl(port)).toBe(url);
  });

  it.each([
    [undefined, []],
    ["", []],
    [42, []],
    ["f00d", ["f00d"]],
  ])("launch secret %j is offered as %j", (secret, protocols) => {
    expect(backendProtocols(secret)).toEqual(protocols);
  });
});
