import { statSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { client, engine, restartEngine, useEngine } from "./engine";

// Every path the UI reads, with its JSON type.
const paths: [string, string][] = [
  ["language", "string"],
  ["ui.cursorSize", "string"],
  ["ui.footerVisible", "boolean"],
  ["ui.footerPosition", "string"],
  ["ui.footerWidgets", "object"],
  ["ui.timeFormat24h", "boolean"],
  ["ui.showSeconds", "boolean"],
  ["audio.enabled", "boolean"],
  ["audio.volume", "number"],
  ["storage.downloadPath", "string"],
  ["storage.tempPath", "string"],
  ["storage.tavoPath", "string"],
  ["storage.tavonetPath", "string"],
  ["network.incomingPort", "number"],
  ["network.maxDownloadPeersPerTAVO", "number"],
  ["network.maxUploadPeersPerTAVO", "number"],
  ["network.maxDownloadSpeed", "number"],
  ["network.maxUploadSpeed", "number"],
  ["network.allowRelay", "boolean"],
  ["network.maxRelayReservations", "number"],
  ["network.autoStartSharing", "boolean"],
  ["network.autoStartDownloading", "boolean"],
  ["network.autoErrorRecovery", "boolean"],
  ["system.autoStartOnBoot", "boolean"],
  ["system.showInTray", "boolean"],
  ["system.minimizeToTray", "boolean"],
  ["system.notificationTimeout", "number"],
  ["export.minifyJSON", "boolean"],
  ["export.compress", "boolean"],
  ["export.compressionAlgorithm", "string"],
  ["input.initialDelay", "number"],
  ["input.repeatDelay", "number"],
  ["input.gamepadDeadzone", "number"],
];

const at = (tree: unknown, path: string) =>
  path.split(".").reduce<unknown>((node, key) => (node as Record<string, unknown>)?.[key], tree);

useEngine();

describe("settings tree", () => {
  it("lists every path with its default, the same tree as getDefaults", async () => {
    const tree = await client.call("settings.list");
    const defaults = await client.call("settings.getDefaults");
    expect(tree).toEqual(defaults);
    for (const [path, type] of paths) expect(typeof at(tree, path), path).toBe(type);
    expect(at(tree, "language")).toBe("en");
    expect(at(tree, "network.incomingPort")).toBe(9090);
    expect(at(tree, "input.gamepadDeadzone")).toBe(0.5);
    expect(at(tree, "ui.footerWidgets")).toEqual({
      version: false,
      download: true,
      upload: true,
      relay: false,
      cpu: false,
      ram: false,
      storage: false,
      tavoStatus: true,
      gamepad: false,
      connection: true,
      volume: true,
      clock: true,
    });
  });

  const accepted: [string, unknown][] = [
    ["language", "cs"],
    ["audio.volume", 80],
    ["ui.showSeconds", true],
    ["network.incomingPort", 9191],
    ["input.gamepadDeadzone", 0.25],
    ["input.gamepadDeadzone", 1],
    ["storage.downloadPath", "/srv/data"],
    ["ui.footerWidgets.clock", false],
  ];
  it.each(accepted)("sets %s to %j", async (path, value) => {
    await expect(client.call("settings.set", { path, value })).resolves.toBeTruthy();
    await expect(client.call("settings.get", { path })).resolves.toEqual(value);
    expect(at(await client.call("settings.list"), path)).toEqual(value);
  });

  it("sets a whole record, member by member", async () => {
    const widgets = at(await client.call("settings.getDefaults"), "ui.footerWidgets") as object;
    const changed = { ...widgets, cpu: true, ram: true };
    await client.call("settings.set", { path: "ui.footerWidgets", value: changed });
    await expect(client.call("settings.get", { path: "ui.footerWidgets" })).resolves.toEqual(changed);
  });

  const refused: [string, Record<string, unknown>, string][] = [
    ["an unknown path", { path: "ui.nope", value: 1 }, "UNKNOWN_SETTING"],
    ["an unknown section", { path: "nope.volume", value: 1 }, "UNKNOWN_SETTING"],
    ["a path below a value", { path: "audio.volume.x", value: 1 }, "UNKNOWN_SETTING"],
    ["an empty segment", { path: "audio..volume", value: 1 }, "UNKNOWN_SETTING"],
    ["an empty path", { path: "", value: 1 }, "UNKNOWN_SETTING"],
    ["a string for a number", { path: "audio.volume", value: "80" }, "INVALID_SETTING_VALUE"],
    ["a fraction for an integer", { path: "audio.volume", value: 80.5 }, "INVALID_SETTING_VALUE"],
    ["a number for a boolean", { path: "ui.showSeconds", value: 1 }, "INVALID_SETTING_VALUE"],
    ["null", { path: "language", value: null }, "INVALID_SETTING_VALUE"],
    ["an object for a value", { path: "language", value: { a: 1 } }, "INVALID_SETTING_VALUE"],
    ["a value for a record", { path: "ui.footerWidgets", value: true }, "INVALID_SETTING_VALUE"],
    [
      "a record with an unknown member",
      { path: "ui.footerWidgets", value: { clock: true, bogus: true } },
      "UNKNOWN_SETTING",
    ],
    [
      "a record with a wrongly typed member",
      { path: "ui.footerWidgets", value: { clock: true, cpu: "yes" } },
      "INVALID_SETTING_VALUE",
    ],
    ["no value", { path: "language" }, "MISSING_PARAMETER"],
    ["no path", { value: 1 }, "MISSING_PARAMETER"],
    ["a path that is no string", { path: 5, value: 1 }, "INVALID_INPUT_TYPE"],
  ];
  it.each(refused)("refuses %s and saves nothing", async (_name, params, code) => {
    const before = await client.call("settings.list");
    await expect(client.call("settings.set", params)).rejects.toMatchObject({ code });
    await expect(client.call("settings.list")).resolves.toEqual(before);
  });

  it("answers get for an unknown path with UNKNOWN_SETTING", async () => {
    await expect(client.call("settings.get", { path: "ui.nope" })).rejects.toMatchObject({
      code: "UNKNOWN_SETTING",
      detail: "ui.nope",
    });
  });
});

describe("persistence", () => {
  it("keeps state.db, which holds the node key, readable by the user only", () => {
    for (const name of ["state.db", "state.db-wal", "state.db-shm"])
      expect(statSync(join(engine.datadir, name)).mode & 0o777, name).toBe(0o600);
  });

  it("keeps a value that was answered before SIGKILL, and reset returns to defaults", async () => {
    await client.call("settings.set", { path: "audio.volume", value: 17 });
    await client.call("settings.set", { path: "ui.footerPosition", value: "left" });
    await restartEngine();
    await expect(client.call("settings.get", { path: "audio.volume" })).resolves.toBe(17);
    await expect(client.call("settings.get", { path: "ui.footerPosition" })).resolves.toBe("left");

    const reset = await client.call("settings.reset");
    expect(reset).toEqual(await client.call("settings.getDefaults"));
    await restartEngine();
    await expect(client.call("settings.get", { path: "audio.volume" })).resolves.toBe(50);
  });
});
