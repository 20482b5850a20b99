import type { Component } from "solid-js";
import type { AreaPosition } from "../focus/positions";

export type MenuAction = "back" | "restart" | "shutdown" | "quit";
export type ExitAction = Exclude<MenuAction, "back">;
export type Orientation = "horizontal" | "vertical";
export type IconPosition = "top" | "left";

export type { AreaPosition } from "../focus/positions";

/** An entry as a screen receives it: the display fields only, `selected` already evaluated. */
export interface MenuEntryView {
  id: string;
  label: string;
  icon?: string;
  iconPosition?: IconPosition;
  iconSize?: string;
  noColorFilter?: boolean;
  selected: boolean;
}

export type NavigateFn = (id: string, label?: string, props?: Record<string, unknown>) => void;

/** What the shell hands to every screen component; the entry's own props are laid over it. */
export interface ScreenProps {
  areaID: string;
  title: string;
  items: MenuEntryView[];
  orientation: Orientation;
  selectedID: string | undefined;
  position: AreaPosition;
  onselect: NavigateFn;
  onBack: () => void;
  [prop: string]: unknown;
}

export type ScreenComponent = Component<ScreenProps>;

export interface MenuItem {
  id: string;
  label?: string;
  icon?: string;
  iconPosition?: IconPosition;
  iconSize?: string;
  component?: ScreenComponent;
  props?: Record<string, unknown>;
  submenu?: MenuItem[];
  action?: MenuAction;
  orientation?: Orientation;
  hidden?: boolean;
  selected?: () => boolean;
  onSelect?: () => void;
  noColorFilter?: boolean;
}

export interface MenuTree {
  title: string;
  items: MenuItem[];
}

export interface Crumb {
  label: string;
  source: "menu" | "component";
}
