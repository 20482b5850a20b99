import { createRoot } from "solid-js";
import { afterEach, describe, expect, it, vi } from "vitest";

vi.mock("../../framework/sound/play-sound", () => ({
  playSound: () => Promise.resolve(),
}));

import { dispatchAction } from "../../framework/focus/dispatch";
import {
  createFocusArea,
  type FocusArea,
  type FocusAreaOptions,
} from "../../framework/focus/focus-area";
import type { NavItem } from "../../framework/focus/nav-item";
import type { ItemPos } from "../../framework/focus/positions";
import {
  activateArea,
  activeArea,
  registerArea,
} from "../../framework/focus/registry";

interface Fixture {
  area: FocusArea;
  events: string[];
  add: (pos: ItemPos) => () => void;
  selected: () => ItemPos | undefined;
}

let disposers: (() => void)[] = [];
afterEach(() => {
  disposers.forEach((d) => d());
  disposers = [];
});

function setup(
  options: Partial<FocusAreaOptions>,
  positions: ItemPos[] = [],
): Fixture {
  return createRoot((dispose) => {
    disposers.push(dispose);
    const events: string[] = [];
    const area = createFocusArea({
      areaID: "area",
      position: { x: 0, y: 2 },
      ...options,
    });
    const add = (pos: ItemPos) => {
      const name = pos.join(",");
      const item: NavItem = {
        pos: () => pos,
        onConfirm: () => events.push(`confirm ${name}`),
        onPress: () => events.push(`press ${name}`),
        onRelease: () => events.push(`release ${name}`),
        onActivate: () => events.push(`activate ${name}`),
      };
      return area.controller.register(item);
    };
    positions.forEach(add);
    return { area, events, add, selected: area.selected };
  });
}

const list = (first: number, last: number, col = 0): ItemPos[] =>
  Array.from({ length: last - first + 1 }, (_, i) => [col, first + i] as const);

describe("createFocusArea", () => {
  it("selects the first registered item, moves by the spatial rule and reports selections", () => {
    const onSelect = vi.fn();
    const f = setup({ activate: true, onSelect }, [
      [0, 0],
      [1, 0],
      [0, 1],
    ]);
    expect(f.selected()).toEqual([0, 0]);
    expect(f.area.controller.isSelected([0, 0])).toBe(true);
    dispatchAction("right");
    dispatchAction("down");
    expect(f.selected()).toEqual([0, 1]);
    expect(onSelect.mock.calls).toEqual([[[1, 0]], [[0, 1]]]);
    expect(f.area.controller.isYSelected(1)).toBe(true);
  });

  it("is drawn selected only while active", () => {
    const f = setup({}, [[0, 0]]);
    expect(f.area.controller.isSelected([0, 0])).toBe(false);
    activateArea("area");
    expect(f.area.controller.isSelected([0, 0])).toBe(true);
  });

  it("trap consumes directions without an item; without trap the focus leaves", () => {
    const trapped = setup({ activate: true, trap: true }, [[0, 0]]);
    const off = registerArea("outside", {}, { x: 0, y: 0 });
    dispatchAction("up");
    expect(activeArea()).toBe("area");
    trapped.area.pause();
    off();
    const open = setup({ areaID: "open", activate: true }, [[0, 0]]);
    const off2 = registerArea("outside", {}, { x: 0, y: 0 });
    dispatchAction("up");
    expect(activeArea()).toBe("outside");
    off2();
    open.area.pause();
  });

  it("onDown names the area to go to when nothing is below", () => {
    const off = registerArea("list", {}, { x: 0, y: 5 });
    setup({ activate: true, onDown: () => "list" }, [[0, 0]]);
    dispatchAction("down");
    expect(activeArea()).toBe("list");
    off();
  });

  it("press, release and confirm reach the selected item; a move in between cancels", () => {
    const f = setup({ activate: true }, [
      [0, 0],
      [1, 0],
    ]);
    dispatchAction("confirmDown");
    expect(f.area.controller.isPressed([0, 0])).toBe(true);
    dispatchAction("confirmUp");
    dispatchAction("confirmDown");
    dispatchAction("right");
    dispatchAction("confirmUp");
    expect(f.events).toEqual([
      "press 0,0",
      "confirm 0,0",
      "press 0,0",
      "release 0,0",
      "activate 1,0",
    ]);
  });

  it("an initial position without an item highlights nothing and confirms nothing", () => {
    const f = setup({ activate: true, initialPosition: [5, 5] }, [[0, 0]]);
    expect(f.selected()).toEqual([5, 5]);
    expect(f.area.controller.isSelected([0, 0])).toBe(false);
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(f.events).toEqual([]);
    dispatchAction("up");
    expect(f.selected()).toEqual([0, 0]);
  });

  it("the first registered item is selected; each activation re-announces it", () => {
    const onActivate = vi.fn();
    const f = setup({ onActivate }, [
      [1, 1],
      [0, 1],
      [2, 0],
    ]);
    expect(f.selected()).toEqual([1, 1]);
    activateArea("area");
    activateArea("area");
    expect(onActivate).toHaveBeenCalledTimes(2);
    expect(f.events).toEqual(["activate 1,1", "activate 1,1"]);
  });

  it.each<[string, ItemPos[], ItemPos, ItemPos | undefined]>([
    [
      "to the left first",
      [
        [0, 1],
        [1, 0],
        [1, 1],
        [1, 2],
        [2, 1],
      ],
      [1, 1],
      [0, 1],
    ],
    [
      "then above",
      [
        [1, 0],
        [1, 1],
        [1, 2],
        [2, 1],
      ],
      [1, 1],
      [1, 0],
    ],
    [
      "then to the right",
      [
        [1, 1],
        [1, 2],
        [2, 1],
      ],
      [1, 1],
      [2, 1],
    ],
    [
      "then below",
      [
        [1, 1],
        [1, 2],
      ],
      [1, 1],
      [1, 2],
    ],
    ["none when nothing remains", [[1, 1]], [1, 1], undefined],
  ])(
    "removing the selected item moves the selection %s",
    (_, positions, removed, expected) => {
      const f = setup({ activate: true, initialPosition: removed });
      const removers = positions.map((p) => f.add(p));
      removers[
        positions.findIndex((p) => p[0] === removed[0] && p[1] === removed[1])
      ]?.();
      expect(f.selected()).toEqual(expected);
      expect(f.events).toEqual([]);
    },
  );

  it("removing an unselected item keeps the selection", () => {
    const f = setup({ activate: true }, [[0, 0]]);
    const other = f.add([0, 1]);
    other();
    expect(f.selected()).toEqual([0, 0]);
  });

  describe("page and home/end inside listRange", () => {
    const toolbar: ItemPos[] = [
      [0, 0],
      [1, 0],
    ];
    const make = () =>
      setup(
        { activate: true, initialPosition: [0, 3], listRange: () => [3, 27] },
        [...toolbar, ...list(3, 27)],
      );

    it("page down 3 → 13 → 23 → 27, page up back by ten, clamped", () => {
      const f = make();
      const rows: number[] = [];
      for (let i = 0; i < 4; i++) {
        dispatchAction("pageDown");
        rows.push(f.selected()?.[1] ?? -1);
      }
      dispatchAction("pageUp");
      rows.push(f.selected()?.[1] ?? -1);
      for (let i = 0; i < 3; i++) dispatchAction("pageUp");
      rows.push(f.selected()?.[1] ?? -1);
      expect(rows).toEqual([13, 23, 27, 27, 17, 3]);
    });

    it("end selects the last row and home the first list row, not the toolbar", () => {
      const f = make();
      dispatchAction("end");
      expect(f.selected()).toEqual([0, 27]);
      dispatchAction("home");
      expect(f.selected()).toEqual([0, 3]);
    });

    it("outside the list range nothing moves", () => {
      const f = make();
      f.area.controller.select([1, 0]);
      dispatchAction("pageDown");
      dispatchAction("end");
      expect(f.selected()).toEqual([1, 0]);
    });

    it("only the selected column counts", () => {
      const f = setup(
        { activate: true, initialPosition: [1, 3], listRange: () => [3, 30] },
        [...list(3, 30), [1, 3], [1, 30]],
      );
      dispatchAction("pageDown");
      expect(f.selected()).toEqual([1, 30]);
    });
  });

  it("pause unregisters but keeps the selection; resume restores it", () => {
    const f = setup({ activate: true }, list(0, 3));
    dispatchAction("down");
    f.area.pause();
    expect(activeArea()).toBeUndefined();
    dispatchAction("down");
    f.area.resume();
    activateArea("area");
    expect(f.selected()).toEqual([0, 1]);
  });

  it("being taken down unregisters the area", () => {
    createRoot((dispose) => {
      createFocusArea({
        areaID: "gone",
        position: { x: 0, y: 0 },
        activate: true,
      });
      expect(activeArea()).toBe("gone");
      dispose();
    });
    expect(activeArea()).toBeUndefined();
  });
});
