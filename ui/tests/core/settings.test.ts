import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../../core/backend-api";
import { currentLanguage } from "../../core/i18n";
import * as settings from "../../core/settings";
import { writeAutoErrorRecovery, writeIncomingPort, writeStoragePath } from "../../core/settings/state";

type Sent = [method: string, params: unknown];

// The engine's side of the calls: canned answers by method, every request recorded in order.
function engineAnswers(answers: Record<string, unknown>, failing: string[] = []) {
  const sent: Sent[] = [];
  vi.spyOn(api.client, "call").mockImplementation(async (method: string, params: object = {}) => {
    sent.push([method, params]);
    if (failing.includes(method)) throw new Error("WebSocket disconnected");
    return answers[method] as never;
  });
  return sent;
}

const fullTree = {
  language: "en",
  ui: {
    cursorSize: "large",
    footerVisible: false,
    footerPosition: "left",
    footerWidgets: { version: true, download: false },
    timeFormat24h: false,
    showSeconds: true,
  },
  audio: { enabled: false, volume: 20 },
  storage: { downloadPath: "/dl", tempPath: "/tmp/q", tavoPath: "/t", tavonetPath: "/n" },
  network: {
    incomingPort: 4000,
    maxDownloadPeersPerTAVO: 3,
    maxUploadPeersPerTAVO: 4,
    maxDownloadSpeed: 500,
    maxUploadSpeed: 600,
    allowRelay: false,
    maxRelayReservations: 9,
    autoStartSharing: false,
    autoStartDownloading: false,
  },
  system: { autoStartOnBoot: false, showInTray: false, minimizeToTray: false, notificationTimeout: 8 },
  export: { minifyJSON: true, compress: true, compressionAlgorithm: "gzip" },
  input: { initialDelay: 300, repeatDelay: 100, gamepadDeadzone: 0.3 },
};

let log: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  log = vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.stubGlobal(
    "fetch",
    vi.fn(async () => new Response("{}")),
  );
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("loadSettings", () => {
  it("fills every observable, lays the footer record over the defaults and defaults autoErrorRecovery", async () => {
    writeAutoErrorRecovery(false);
    const defaults = { ...fullTree, ui: { ...fullTree.ui, cursorSize: "medium" } };
    const sent = engineAnswers({ "settings.list": fullTree, "settings.getDefaults": defaults });
    await settings.loadSettings();
    expect(sent.map(([method]) => method).sort()).toEqual(["settings.getDefaults", "settings.list"]);
    expect(log).not.toHaveBeenCalled();
    expect(settings.settingsDefaults()).toEqual(defaults);
    expect({
      cursorSize: settings.cursorSize(),
      footerVisible: settings.footerVisible(),
      footerPosition: settings.footerPosition(),
      timeFormat: settings.timeFormat(),
      showSeconds: settings.showSeconds(),
      audioEnabled: settings.audioEnabled(),
      volume: settings.volume(),
      storage: [
        settings.storagePath(),
        settings.storageTempPath(),
        settings.storageTAVOPath(),
        settings.storageTAVOnetPath(),
      ],
      network: [
        settings.incomingPort(),
        settings.maxDownloadPeersPerTAVO(),
        settings.maxUploadPeersPerTAVO(),
        settings.maxDownloadSpeed(),
        settings.maxUploadSpeed(),
        settings.allowRelay(),
        settings.maxRelayReservations(),
        settings.autoStartSharing(),
        settings.autoStartDownloading(),
        settings.autoErrorRecovery(),
      ],
      system: [
        settings.autoStartOnBoot(),
        settings.showInTray(),
        settings.minimizeToTray(),
        settings.notificationTimeout(),
      ],
      export: [settings.defaultMinifyJSON(), settings.defaultCompress(), settings.compressionAlgorithm()],
      input: [settings.inputInitialDelay(), settings.inputRepeatDelay(), settings.gamepadDeadzone()],
    }).toEqual({
      cursorSize: "large",
      footerVisible: false,
      footerPosition: "left",
      timeFormat: false,
      showSeconds: true,
      audioEnabled: false,
      volume: 20,
      storage: ["/dl", "/tmp/q", "/t", "/n"],
      network: [4000, 3, 4, 500, 600, false, 9, false, false, true],
      system: [false, false, false, 8],
      export: [true, true, "gzip"],
      input: [300, 100, 0.3],
    });
    expect(settings.footerWidgetVisibility()).toEqual({
      ...settings.defaultFooterWidgets,
      version: true,
      download: false,
    });
    expect(settings.footerWidgetVisibility().clock).toBe(true);
  });

  it("applies the values up to storage when the network section is missing, and logs the failure", async () => {
    writeStoragePath("before");
    writeIncomingPort(1234);
    const { network: _dropped, ...withoutNetwork } = fullTree;
    engineAnswers({
      "settings.list": { ...withoutNetwork, storage: { ...fullTree.storage, downloadPath: "/new" } },
      "settings.getDefaults": {},
    });
    await settings.loadSettings();
    expect(settings.storagePath()).toBe("/new");
    expect(settings.incomingPort()).toBe(1234);
    expect(log).toHaveBeenCalledWith("[Settings] Error loading settings:", expect.any(Error));
  });

  it("keeps every value when the engine refuses the list", async () => {
    writeStoragePath("kept");
    engineAnswers({ "settings.getDefaults": {} }, ["settings.list"]);
    await settings.loadSettings();
    expect(settings.storagePath()).toBe("kept");
    expect(log).toHaveBeenCalledWith("[Settings] Error loading settings:", expect.any(Error));
  });

  it.each([
    ["cs", "cs"],
    ["fr", "en"],
  ])("a stored language %s leaves the current language %s", async (stored, expected) => {
    engineAnswers({ "settings.list": { ...fullTree, language: "en" }, "settings.getDefaults": {} });
    await settings.loadSettings();
    engineAnswers({ "settings.list": { ...fullTree, language: stored }, "settings.getDefaults": {} });
    await settings.loadSettings();
    expect(currentLanguage()).toBe(expected);
  });
});

describe("setters", () => {
  it.each([
    ["setIncomingPort", 0, "network.incomingPort", 9090],
    ["setIncomingPort", null, "network.incomingPort", 9090],
    ["setIncomingPort", "", "network.incomingPort", 9090],
    ["setIncomingPort", 70000, "network.incomingPort", 65535],
    ["setIncomingPort", -3, "network.incomingPort", 1],
    ["setIncomingPort", 8080, "network.incomingPort", 8080],
    ["setMaxDownloadSpeed", -10, "network.maxDownloadSpeed", 0],
    ["setMaxUploadSpeed", undefined, "network.maxUploadSpeed", 0],
    ["setMaxUploadSpeed", 250, "network.maxUploadSpeed", 250],
    ["setMaxDownloadPeersPerTAVO", -1, "network.maxDownloadPeersPerTAVO", 0],
    ["setMaxUploadPeersPerTAVO", "", "network.maxUploadPeersPerTAVO", 0],
    ["setMaxRelayReservations", -5, "network.maxRelayReservations", 0],
    ["setNotificationTimeout", -2, "system.notificationTimeout", 0],
    ["setNotificationTimeout", 7, "system.notificationTimeout", 7],
    ["setVolume", 101, "audio.volume", 100],
    ["setVolume", -1, "audio.volume", 0],
  ] as const)("%s(%j) saves %s = %j", async (setter, input, path, saved) => {
    const sent = engineAnswers({});
    await (settings[setter] as (value: unknown) => Promise<void>)(input);
    expect(sent).toEqual([["settings.set", { path, value: saved }]]);
  });

  it("changes the observable at once and keeps it when the save fails", async () => {
    engineAnswers({}, ["settings.set"]);
    const saving = settings.setMaxDownloadSpeed(77);
    expect(settings.maxDownloadSpeed()).toBe(77);
    await saving;
    expect(settings.maxDownloadSpeed()).toBe(77);
    expect(log).toHaveBeenCalledWith("[Settings] Error saving network.maxDownloadSpeed:", expect.any(Error));
  });

  it("logs a failed volume save under its own name", async () => {
    engineAnswers({}, ["settings.set"]);
    await settings.setVolume(30);
    expect(settings.volume()).toBe(30);
    expect(log).toHaveBeenCalledWith("[Settings] Error saving volume:", expect.any(Error));
  });

  it("turning the tray icon off also turns minimising to it off, in that order", async () => {
    engineAnswers({});
    await settings.setMinimizeToTray(true);
    const sent = engineAnswers({});
    await settings.setShowInTray(false);
    expect(sent).toEqual([
      ["settings.set", { path: "system.showInTray", value: false }],
      ["settings.set", { path: "system.minimizeToTray", value: false }],
    ]);
    expect(settings.minimizeToTray()).toBe(false);
    const again = engineAnswers({});
    await settings.setShowInTray(true);
    expect(again).toEqual([["settings.set", { path: "system.showInTray", value: true }]]);
  });

  it("saves the whole footer record when one widget is toggled", async () => {
    engineAnswers({
      "settings.list": { ...fullTree, ui: { ...fullTree.ui, footerWidgets: { cpu: true } } },
      "settings.getDefaults": {},
    });
    await settings.loadSettings();
    const sent = engineAnswers({}, ["settings.set"]);
    await settings.setFooterWidgetVisible("clock", false);
    const record = { ...settings.defaultFooterWidgets, cpu: true, clock: false };
    expect(sent).toEqual([["settings.set", { path: "ui.footerWidgets", value: record }]]);
    expect(settings.footerWidgetVisibility()).toEqual(record);
    expect(log).toHaveBeenCalledWith("[Settings] Error saving footerWidgets:", expect.any(Error));
  });
});
