// The footer's widgets in display order, and whether each shows before the user chooses.
export const footerWidgetIds = [
  "version",
  "download",
  "upload",
  "relay",
  "cpu",
  "ram",
  "storage",
  "tavoStatus",
  "gamepad",
  "connection",
  "volume",
  "clock",
] as const;

export type FooterWidgetId = (typeof footerWidgetIds)[number];
export type FooterWidgetVisibility = Record<string, boolean>;

export const defaultFooterWidgets: Readonly<Record<FooterWidgetId, boolean>> = {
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
};

// Widgets missing from a stored record keep their default.
export function mergeFooterWidgets(stored: unknown): FooterWidgetVisibility {
  const record = typeof stored === "object" && stored !== null && !Array.isArray(stored) ? stored : {};
  return { ...defaultFooterWidgets, ...(record as FooterWidgetVisibility) };
}
