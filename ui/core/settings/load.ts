import type { Setter } from "solid-js";
import { api } from "../backend-api";
import { applyStoredLanguage } from "../i18n";
import { mergeFooterWidgets } from "./footer-widgets";
import * as state from "./state";

type Section = Record<string, unknown>;

interface Field {
  section: string;
  key: string;
  apply: (value: unknown, present: boolean) => void;
}

// A value the tree lacks keeps what the UI shows; an empty observable would reach the screens as "undefined".
function field<T>(section: string, key: string, write: Setter<T>): Field {
  const apply = (value: unknown, present: boolean) => {
    if (present) write(() => value as T);
  };
  return { section, key, apply };
}

// Applied in this order; a section the tree lacks stops the load where it is.
const fields: Field[] = [
  field("ui", "cursorSize", state.writeCursorSize),
  field("ui", "footerVisible", state.writeFooterVisible),
  field("ui", "footerPosition", state.writeFooterPosition),
  {
    section: "ui",
    key: "footerWidgets",
    apply: (value) => state.writeFooterWidgetVisibility(mergeFooterWidgets(value)),
  },
  field("ui", "timeFormat24h", state.writeTimeFormat),
  field("ui", "showSeconds", state.writeShowSeconds),
  field("audio", "enabled", state.writeAudioEnabled),
  field("audio", "volume", state.writeVolume),
  field("storage", "downloadPath", state.writeStoragePath),
  field("storage", "tempPath", state.writeStorageTempPath),
  field("storage", "tavoPath", state.writeStorageTAVOPath),
  field("storage", "tavonetPath", state.writeStorageTAVOnetPath),
  field("network", "incomingPort", state.writeIncomingPort),
  field("network", "maxDownloadPeersPerTAVO", state.writeMaxDownloadPeersPerTAVO),
  field("network", "maxUploadPeersPerTAVO", state.writeMaxUploadPeersPerTAVO),
  field("network", "maxDownloadSpeed", state.writeMaxDownloadSpeed),
  field("network", "maxUploadSpeed", state.writeMaxUploadSpeed),
  field("network", "allowRelay", state.writeAllowRelay),
  field("network", "maxRelayReservations", state.writeMaxRelayReservations),
  field("network", "autoStartSharing", state.writeAutoStartSharing),
  field("network", "autoStartDownloading", state.writeAutoStartDownloading),
  {
    section: "network",
    key: "autoErrorRecovery",
    apply: (value, present) => state.writeAutoErrorRecovery(present ? Boolean(value) : true),
  },
  field("system", "autoStartOnBoot", state.writeAutoStartOnBoot),
  field("system", "showInTray", state.writeShowInTray),
  field("system", "minimizeToTray", state.writeMinimizeToTray),
  field("system", "notificationTimeout", state.writeNotificationTimeout),
  field("export", "minifyJSON", state.writeDefaultMinifyJSON),
  field("export", "compress", state.writeDefaultCompress),
  field("export", "compressionAlgorithm", state.writeCompressionAlgorithm),
  field("input", "initialDelay", state.writeInputInitialDelay),
  field("input", "repeatDelay", state.writeInputRepeatDelay),
  field("input", "gamepadDeadzone", state.writeGamepadDeadzone),
];

function isSection(value: unknown): value is Section {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function sectionOf(tree: Section, name: string): Section {
  const section = tree[name];
  if (!isSection(section)) throw new Error(`settings section "${name}" is missing`);
  return section;
}

function applyTree(tree: Section): void {
  for (const { section, key, apply } of fields) {
    const values = sectionOf(tree, section);
    const present = Object.hasOwn(values, key) && values[key] !== undefined && values[key] !== null;
    apply(values[key], present);
  }
}

// Run on every connection: the engine is the only persistent store of the settings.
export async function loadSettings(): Promise<void> {
  try {
    const [tree, defaults] = await Promise.all([api.settings.list(), api.settings.getDefaults()]);
    state.writeSettingsDefaults(defaults);
    if (!isSection(tree)) throw new Error("settings tree is not an object");
    await applyStoredLanguage(tree.language);
    applyTree(tree);
  } catch (error) {
    console.error("[Settings] Error loading settings:", error);
  }
}
