import { createSignal } from "solid-js";
import { defaultFooterWidgets, type FooterWidgetVisibility } from "./footer-widgets";

export type CursorSize = "small" | "medium" | "large";
export type FooterPosition = "left" | "center" | "right";

// The settings tree as the engine hands it over; read defensively because it crosses the wire.
export type SettingsTree = Record<string, unknown>;

// The UI's copy of each setting, holding the value it has before the first load.
export const [cursorSize, writeCursorSize] = createSignal<CursorSize>("medium");
export const [footerVisible, writeFooterVisible] = createSignal(true);
export const [footerPosition, writeFooterPosition] = createSignal<FooterPosition>("right");
export const [footerWidgetVisibility, writeFooterWidgetVisibility] = createSignal<FooterWidgetVisibility>({
  ...defaultFooterWidgets,
});
export const [timeFormat, writeTimeFormat] = createSignal(true);
export const [showSeconds, writeShowSeconds] = createSignal(false);
export const [audioEnabled, writeAudioEnabled] = createSignal(true);
export const [volume, writeVolume] = createSignal(50);
export const [storagePath, writeStoragePath] = createSignal("");
export const [storageTempPath, writeStorageTempPath] = createSignal("");
export const [storageTAVOPath, writeStorageTAVOPath] = createSignal("");
export const [storageTAVOnetPath, writeStorageTAVOnetPath] = createSignal("");
export const [incomingPort, writeIncomingPort] = createSignal(0);
export const [maxDownloadPeersPerTAVO, writeMaxDownloadPeersPerTAVO] = createSignal(0);
export const [maxUploadPeersPerTAVO, writeMaxUploadPeersPerTAVO] = createSignal(0);
export const [maxDownloadSpeed, writeMaxDownloadSpeed] = createSignal(0);
export const [maxUploadSpeed, writeMaxUploadSpeed] = createSignal(0);
export const [allowRelay, writeAllowRelay] = createSignal(true);
export const [maxRelayReservations, writeMaxRelayReservations] = createSignal(0);
export const [autoStartSharing, writeAutoStartSharing] = createSignal(true);
export const [autoStartDownloading, writeAutoStartDownloading] = createSignal(true);
export const [autoErrorRecovery, writeAutoErrorRecovery] = createSignal(true);
export const [autoStartOnBoot, writeAutoStartOnBoot] = createSignal(true);
export const [showInTray, writeShowInTray] = createSignal(true);
export const [minimizeToTray, writeMinimizeToTray] = createSignal(true);
export const [notificationTimeout, writeNotificationTimeout] = createSignal(5);
export const [defaultMinifyJSON, writeDefaultMinifyJSON] = createSignal(false);
export const [defaultCompress, writeDefaultCompress] = createSignal(false);
export const [compressionAlgorithm, writeCompressionAlgorithm] = createSignal("gzip");
export const [inputInitialDelay, writeInputInitialDelay] = createSignal(400);
export const [inputRepeatDelay, writeInputRepeatDelay] = createSignal(150);
export const [gamepadDeadzone, writeGamepadDeadzone] = createSignal(0.5);
export const [settingsDefaults, writeSettingsDefaults] = createSignal<SettingsTree | undefined>(undefined);
