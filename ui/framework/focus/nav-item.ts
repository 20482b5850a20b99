import type { ItemPos } from "./positions";

/** One selectable item of a focus area. `pos` is read each time, so an item may move. */
export interface NavItem {
  pos: () => ItemPos;
  el?: () => HTMLElement | undefined;
  onConfirm: () => void;
  onPress?: () => void;
  onRelease?: () => void;
  onActivate?: () => void;
}

export function makeItem(
  pos: () => ItemPos,
  el: () => HTMLElement | undefined,
  onConfirm: () => void,
): NavItem {
  return { pos, el, onConfirm };
}

export function scrollItemIntoView(item: NavItem): void {
  // jsdom and some embedders lack scrollIntoView; scrolling is cosmetic.
  item.el?.()?.scrollIntoView?.({ behavior: "smooth", block: "center" });
}
