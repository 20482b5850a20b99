import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../core/backend-api";
import { checkLocalFilesystem, isLoopbackEngine, localFilesystem } from "../../core/stores/local-filesystem";
import { engineDouble } from "./engine-double";

afterEach(() => {
  delete window.__BACKEND_PORT__;
  vi.restoreAllMocks();
});

describe("local file system check", () => {
  it("is true inside the native shell without asking the engine", async () => {
    window.__BACKEND_PORT__ = 4567;
    const engine = engineDouble(api, { "fs.info": { localFilesystem: false } });
    await checkLocalFilesystem("ws://192.0.2.1:1158");
    expect(localFilesystem()).toBe(true);
    expect(engine.sent).toEqual([]);
  });

  it.each([true, false])("takes the engine's answer %s", async (answer) => {
    engineDouble(api, { "fs.info": { localFilesystem: answer, separator: "/", home: "/" } });
    await checkLocalFilesystem("ws://localhost:1158");
    expect(localFilesystem()).toBe(answer);
  });

  it.each([
    ["ws://localhost:1158", true],
    ["ws://127.0.0.1:1158", true],
    ["ws://[::1]:1158", true],
    ["ws://192.0.2.7:1158", false],
    ["ws://engine.example:1158", false],
    ["not a url", true],
  ])("without an answer, the engine at %s counts as local: %s", async (url, local) => {
    engineDouble(api, {}, ["fs.info"]);
    expect(isLoopbackEngine(url)).toBe(local);
    await checkLocalFilesystem(url);
    expect(localFilesystem()).toBe(local);
  });
});
