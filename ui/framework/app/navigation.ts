import { MenuNavigator } from "./menu-navigator";
import type { ExitAction } from "./menu-item";
import { translate } from "../../core/i18n";

/** Sets the scroll offset of the content region currently shown to 0. */
export function scrollContentToTop(): void {
  const content = document.querySelector<HTMLElement>("[data-content-scroll]");
  if (content) content.scrollTop = 0;
}

/** The page's one navigator; the root page gives it the menu tree. */
export const menuNavigator = new MenuNavigator(
  { title: "Quorvane", items: [] },
  { scrollContentToTop, homeLabel: () => translate("common.home") },
);

export const navigate = (id: string, label?: string, props?: Record<string, unknown>) =>
  menuNavigator.navigate(id, label, props);
export const navigateBack = () => menuNavigator.navigateBack();
export const onBack = () => menuNavigator.onBack();
export const pushBackHandler = (handler: () => void) => menuNavigator.pushBackHandler(handler);
export const runBackHandler = () => menuNavigator.runBackHandler();
export const setMenuCrumbs = (labels: string[]) => menuNavigator.setMenuCrumbs(labels);
export const pushCrumb = (label: string) => menuNavigator.pushCrumb(label);
export const popCrumb = () => menuNavigator.popCrumb();
export const clearCrumbs = () => menuNavigator.clearCrumbs();
export const showConfirmDialog = (action: ExitAction) => menuNavigator.showConfirmDialog(action);
export const hideConfirmDialog = () => menuNavigator.hideConfirmDialog();
