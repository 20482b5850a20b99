import { untrack } from "solid-js";
import type { FooterWidgetVisibility } from "./footer-widgets";
import { incomingPortRule, limitRule, timeoutRule, volumeRule, type NumericInput } from "./numeric-rules";
import { saveSetting } from "./save";
import * as state from "./state";

export const setCursorSize = (value: state.CursorSize) => saveSetting("ui.cursorSize", state.writeCursorSize, value);
export const setFooterVisible = (value: boolean) => saveSetting("ui.footerVisible", state.writeFooterVisible, value);
export const setFooterPosition = (value: state.FooterPosition) =>
  saveSetting("ui.footerPosition", state.writeFooterPosition, value);
export const setTimeFormat = (value: boolean) => saveSetting("ui.timeFormat24h", state.writeTimeFormat, value);
export const setShowSeconds = (value: boolean) => saveSetting("ui.showSeconds", state.writeShowSeconds, value);
export const setAudioEnabled = (value: boolean) => saveSetting("audio.enabled", state.writeAudioEnabled, value);
export const setVolume = (value: NumericInput) =>
  saveSetting("audio.volume", state.writeVolume, volumeRule(value), "volume");

export const setStoragePath = (value: string) => saveSetting("storage.downloadPath", state.writeStoragePath, value);
export const setStorageTempPath = (value: string) => saveSetting("storage.tempPath", state.writeStorageTempPath, value);
export const setStorageTAVOPath = (value: string) => saveSetting("storage.tavoPath", state.writeStorageTAVOPath, value);
export const setStorageTAVOnetPath = (value: string) =>
  saveSetting("storage.tavonetPath", state.writeStorageTAVOnetPath, value);

export const setIncomingPort = (value: NumericInput) =>
  saveSetting("network.incomingPort", state.writeIncomingPort, incomingPortRule(value));
export const setMaxDownloadPeersPerTAVO = (value: NumericInput) =>
  saveSetting("network.maxDownloadPeersPerTAVO", state.writeMaxDownloadPeersPerTAVO, limitRule(value));
export const setMaxUploadPeersPerTAVO = (value: NumericInput) =>
  saveSetting("network.maxUploadPeersPerTAVO", state.writeMaxUploadPeersPerTAVO, limitRule(value));
export const setMaxDownloadSpeed = (value: NumericInput) =>
  saveSetting("network.maxDownloadSpeed", state.writeMaxDownloadSpeed, limitRule(value));
export const setMaxUploadSpeed = (value: NumericInput) =>
  saveSetting("network.maxUploadSpeed", state.writeMaxUploadSpeed, limitRule(value));
export const setAllowRelay = (value: boolean) => saveSetting("network.allowRelay", state.writeAllowRelay, value);
export const setMaxRelayReservations = (value: NumericInput) =>
  saveSetting("network.maxRelayReservations", state.writeMaxRelayReservations, limitRule(value));
export const setAutoStartSharing = (value: boolean) =>
  saveSetting("network.autoStartSharing", state.writeAutoStartSharing, value);
export const setAutoStartDownloading = (value: boolean) =>
  saveSetting("network.autoStartDownloading", state.writeAutoStartDownloading, value);
export const setAutoErrorRecovery = (value: boolean) =>
  saveSetting("network.autoErrorRecovery", state.writeAutoErrorRecovery, value);

export const setAutoStartOnBoot = (value: boolean) =>
  saveSetting("system.autoStartOnBoot", state.writeAutoStartOnBoot, value);
export const setMinimizeToTray = (value: boolean) =>
  saveSetting("system.minimizeToTray", state.writeMinimizeToTray, value);
export const setNotificationTimeout = (value: NumericInput) =>
  saveSetting("system.notificationTimeout", state.writeNotificationTimeout, timeoutRule(value));

// Nothing can be minimised to a tray icon that is not shown.
export async function setShowInTray(value: boolean): Promise<void> {
  const saves = [saveSetting("system.showInTray", state.writeShowInTray, value)];
  if (!value) saves.push(setMinimizeToTray(false));
  await Promise.all(saves);
}

export const setDefaultMinifyJSON = (value: boolean) =>
  saveSetting("export.minifyJSON", state.writeDefaultMinifyJSON, value);
export const setDefaultCompress = (value: boolean) => saveSetting("export.compress", state.writeDefaultCompress, value);

// The record is saved whole, so widgets the user never touched keep the value they show.
export function setFooterWidgetVisible(id: string, visible: boolean): Promise<void> {
  const record: FooterWidgetVisibility = { ...untrack(state.footerWidgetVisibility), [id]: visible };
  return saveSetting("ui.footerWidgets", state.writeFooterWidgetVisibility, record, "footerWidgets");
}
