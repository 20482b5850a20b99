export type FooterWidgetId =
  | "version"
  | "download"
  | "upload"
  | "relay"
  | "cpu"
  | "ram"
  | "storage"
  | "tavoStatus"
  | "gamepad"
  | "connection"
  | "volume"
  | "clock";

export type FooterPosition = "left" | "center" | "right";

/** The widgets in their fixed order, with the key of the name shown for them in settings. */
export const footerWidgets: readonly { id: FooterWidgetId; nameKey: string }[] = [
  { id: "version", nameKey: "common.version" },
  { id: "download", nameKey: "common.downloads" },
  { id: "upload", nameKey: "common.uploads" },
  { id: "relay", nameKey: "settings.footerWidgets.relay" },
  { id: "cpu", nameKey: "settings.footerWidgets.cpu" },
  { id: "ram", nameKey: "settings.footerWidgets.ram" },
  { id: "storage", nameKey: "settings.footerWidgets.storage" },
  { id: "tavoStatus", nameKey: "settings.footerWidgets.tavoStatus" },
  { id: "gamepad", nameKey: "settings.footerWidgets.gamepad" },
  { id: "connection", nameKey: "settings.footerWidgets.connection" },
  { id: "volume", nameKey: "settings.footerWidgets.volume" },
  { id: "clock", nameKey: "settings.footerWidgets.clock" },
];

/** Ids mapped to true, in the fixed order; ids missing from the map are hidden. */
export function visibleFooterWidgets(visibility: Partial<Record<string, boolean>>): FooterWidgetId[] {
  return footerWidgets.filter((widget) => visibility[widget.id] === true).map((widget) => widget.id);
}
