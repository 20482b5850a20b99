import { createMemo, createSignal, onCleanup, type Accessor } from "solid-js";
import { scrollItemIntoView, type NavItem } from "./nav-item";
import { samePos, type AreaPosition, type ItemPos } from "./positions";
import { activateArea, activeArea, registerArea } from "./registry";
import { findNearest } from "./search";
import type { AreaHandlers, Direction } from "./types";

export interface FocusAreaOptions {
  areaID: string;
  position: AreaPosition;
  activate?: boolean;
  /** A direction without an item is consumed instead of leaving the area (dialogs). */
  trap?: boolean;
  initialPosition?: ItemPos;
  onBack?: () => void;
  /** Down found no item: may name an area to activate. */
  onDown?: () => string | undefined | void;
  onActivate?: () => void;
  onSelect?: (pos: ItemPos) => void;
  /** First and last row of the list part, for page and home/end moves. */
  listRange?: () => readonly [first: number, last: number];
}

/** What a focus area offers to the widgets inside it. */
export interface AreaController {
  readonly areaID: string;
  register: (item: NavItem) => () => void;
  isSelected: (pos: ItemPos) => boolean;
  isYSelected: (row: number) => boolean;
  isPressed: (pos: ItemPos) => boolean;
  select: (pos: ItemPos) => void;
}

export interface FocusArea {
  pause: () => void;
  resume: () => void;
  controller: AreaController;
  /** The selected position, or undefined. */
  selected: Accessor<ItemPos | undefined>;
}

const PAGE_STEP = 10;

function point(pos: ItemPos): AreaPosition {
  return { x: pos[0], y: pos[1] };
}

export function findNeighbourItem(
  items: readonly NavItem[],
  from: ItemPos,
  direction: Direction,
): NavItem | undefined {
  return findNearest(
    items,
    (item) => point(item.pos()),
    point(from),
    direction,
  );
}

function topLeft(items: readonly NavItem[]): NavItem | undefined {
  let best: NavItem | undefined;
  for (const item of items) {
    const [c, r] = item.pos();
    const b = best?.pos();
    if (!b || r < b[1] || (r === b[1] && c < b[0])) best = item;
  }
  return best;
}

/** Creates a focus area owned by the current reactive owner; it unregisters when the owner is disposed. */
export function createFocusArea(options: FocusAreaOptions): FocusArea {
  const items: NavItem[] = [];
  const [selected, setSelected] = createSignal<ItemPos | undefined>(
    options.initialPosition,
  );
  const [pressed, setPressed] = createSignal(false);
  const active = createMemo(() => activeArea() === options.areaID);

  const itemAt = (pos: ItemPos | undefined) =>
    items.find((item) => samePos(item.pos(), pos));

  const selectItem = (item: NavItem) => {
    const pos = item.pos();
    setSelected(pos);
    scrollItemIntoView(item);
    item.onActivate?.();
    options.onSelect?.(pos);
  };

  const move = (direction: Direction): boolean => {
    const from = selected();
    const found =
      from && items.length > 0
        ? findNeighbourItem(items, from, direction)
        : undefined;
    if (found) {
      selectItem(found);
      return true;
    }
    if (direction === "down" && !options.trap && options.onDown) {
      const target = options.onDown();
      if (target) {
        activateArea(target);
        return true;
      }
    }
    return options.trap ?? false;
  };

  // The selected column's items inside the list range, by row; undefined when the selection is outside.
  const listColumn = (): { entries: NavItem[]; index: number } | undefined => {
    const sel = selected();
    const range = options.listRange?.();
    if (!sel || !range || sel[1] < range[0] || sel[1] > range[1])
      return undefined;
    const entries = items
      .filter((item) => {
        const [c, r] = item.pos();
        return c === sel[0] && r >= range[0] && r <= range[1];
      })
      .sort((a, b) => a.pos()[1] - b.pos()[1]);
    return {
      entries,
      index: entries.findIndex((item) => item.pos()[1] === sel[1]),
    };
  };

  const jump = (
    pick: (entries: NavItem[], index: number) => NavItem | undefined,
  ) => {
    const column = listColumn();
    if (!column || column.entries.length === 0) return;
    const target = pick(column.entries, column.index);
    if (target && !samePos(target.pos(), selected())) selectItem(target);
  };

  const page = (step: number) =>
    jump((entries, index) =>
      index < 0
        ? undefined
        : entries[Math.min(entries.length - 1, Math.max(0, index + step))],
    );

  const onAreaActivate = () => {
    options.onActivate?.();
    const current = itemAt(selected());
    if (selected() === undefined) {
      const first = topLeft(items);
      if (first) selectItem(first);
    } else if (current) {
      scrollItemIntoView(current);
      current.onActivate?.();
    }
  };

  const handlers: AreaHandlers = {
    up: () => move("up"),
    down: () => move("down"),
    left: () => move("left"),
    right: () => move("right"),
    confirmDown: () => {
      setPressed(true);
      itemAt(selected())?.onPress?.();
    },
    confirmUp: () => {
      setPressed(false);
      itemAt(selected())?.onConfirm();
    },
    confirmCancel: () => {
      setPressed(false);
      itemAt(selected())?.onRelease?.();
    },
    back: () => options.onBack?.(),
    pageUp: () => page(-PAGE_STEP),
    pageDown: () => page(PAGE_STEP),
    home: () => jump((entries) => entries[0]),
    end: () => jump((entries) => entries[entries.length - 1]),
    onActivate: onAreaActivate,
  };

  const removeItem = (item: NavItem) => {
    const index = items.indexOf(item);
    if (index < 0) return;
    items.splice(index, 1);
    const old = item.pos();
    if (!samePos(old, selected())) return;
    const next =
      (["left", "up", "right", "down"] as const)
        .map((d) => findNeighbourItem(items, old, d))
        .find((found) => found !== undefined) ?? items[0];
    setSelected(next?.pos());
  };

  const controller: AreaController = {
    areaID: options.areaID,
    register: (item) => {
      items.push(item);
      if (items.length === 1 && selected() === undefined)
        setSelected(item.pos());
      return () => removeItem(item);
    },
    isSelected: (pos) => active() && samePos(selected(), pos),
    isYSelected: (row) => active() && selected()?.[1] === row,
    isPressed: (pos) => active() && pressed() && samePos(selected(), pos),
    select: (pos) => setSelected(pos),
  };

  let unregister: (() => void) | undefined;
  const resume = () => {
    unregister ??= registerArea(options.areaID, handlers, options.position);
  };
  const pause = () => {
    unregister?.();
    unregister = undefined;
  };

  resume();
  onCleanup(pause);
  if (options.activate) activateArea(options.areaID);
  return { pause, resume, controller, selected };
}
