import { footerWidgetIds, type FooterWidgetId } from "../../core/settings/footer-widgets";

/** Key of the name shown for each widget in the footer settings. */
export const footerWidgetNameKeys: Readonly<Record<FooterWidgetId, string>> = {
  version: "common.version",
  download: "common.downloads",
  upload: "common.uploads",
  relay: "settings.footerWidgets.relay",
  cpu: "settings.footerWidgets.cpu",
  ram: "settings.footerWidgets.ram",
  storage: "settings.footerWidgets.storage",
  tavoStatus: "settings.footerWidgets.tavoStatus",
  gamepad: "settings.footerWidgets.gamepad",
  connection: "settings.footerWidgets.connection",
  volume: "settings.footerWidgets.volume",
  clock: "settings.footerWidgets.clock",
};

/** Ids mapped to true, in the fixed order; ids missing from the map are hidden. */
export function visibleFooterWidgets(visibility: Partial<Record<string, boolean>>): FooterWidgetId[] {
  return footerWidgetIds.filter((id) => visibility[id] === true);
}
