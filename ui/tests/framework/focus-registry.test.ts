import { createRoot } from "solid-js";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const sounds: string[] = [];
vi.mock("../../framework/sound/play-sound", () => ({
  playSound: (name: string) => {
    sounds.push(name);
    return Promise.resolve();
  },
}));

import {
  dispatchAction,
  dispatchTypedChar,
} from "../../framework/focus/dispatch";
import {
  activateArea,
  activeArea,
  areaPositions,
  registerArea,
} from "../../framework/focus/registry";
import type { AreaHandlers } from "../../framework/focus/types";

let cleanups: (() => void)[] = [];
function area(
  id: string,
  x: number,
  y: number,
  handlers: AreaHandlers = {},
): () => void {
  const off = registerArea(id, handlers, { x, y });
  cleanups.push(off);
  return off;
}

beforeEach(() => {
  sounds.length = 0;
});
afterEach(() => {
  cleanups.forEach((off) => off());
  cleanups = [];
});

describe("area registry", () => {
  it("Down from the breadcrumb goes to the nearest content area (search before list)", () => {
    area("header", 0, 0);
    area("breadcrumb", 0, 1);
    area("library-list", 0, 2.2);
    area("library-search", 0, 2.1);
    activateArea("breadcrumb");
    dispatchAction("down");
    expect(activeArea()).toBe("library-search");
    expect(sounds).toEqual(["move"]);
  });

  it("moves between side-by-side areas and stays put (silently) past the edge", () => {
    area("main", 0, 2.2);
    area("side", 1, 2.2);
    activateArea("main");
    dispatchAction("right");
    expect(activeArea()).toBe("side");
    dispatchAction("right");
    expect(activeArea()).toBe("side");
    dispatchAction("left");
    expect(activeArea()).toBe("main");
    expect(sounds).toEqual(["move", "move"]);
  });

  it("walks menu → breadcrumb → header and back", () => {
    area("header", 0, 0);
    area("breadcrumb", 0, 1);
    area("menu", 0, 2);
    activateArea("menu");
    const trail: (string | undefined)[] = [];
    for (const d of ["up", "up", "up", "down", "down", "down"] as const) {
      dispatchAction(d);
      trail.push(activeArea());
    }
    expect(trail).toEqual([
      "breadcrumb",
      "header",
      "header",
      "breadcrumb",
      "menu",
      "menu",
    ]);
  });

  it("a consumed direction stays in the area and still plays the move sound", () => {
    area("above", 0, 0);
    area("dialog", 0, 1, { up: () => true });
    activateArea("dialog");
    dispatchAction("up");
    expect(activeArea()).toBe("dialog");
    expect(sounds).toEqual(["move"]);
  });

  it("re-activating the active area calls onActivate again; unknown ids are ignored", () => {
    const onActivate = vi.fn();
    area("a", 0, 0, { onActivate });
    activateArea("a");
    activateArea("a");
    activateArea("nope");
    expect(onActivate).toHaveBeenCalledTimes(2);
    expect(activeArea()).toBe("a");
  });

  it("unregistering the active area clears activeArea; a stale unregister leaves the newer one", () => {
    const offOld = area("x", 0, 0);
    area("y", 0, 1);
    const offNew = area("x", 0, 0, { back: vi.fn() });
    expect([...areaPositions().keys()]).toEqual(["x", "y"]);
    activateArea("x");
    offOld();
    expect(activeArea()).toBe("x");
    offNew();
    expect(activeArea()).toBeUndefined();
    expect([...areaPositions().keys()]).toEqual(["y"]);
    dispatchAction("down");
    expect(sounds).toEqual([]);
  });

  it("confirm pairs down/up; a direction while held cancels and skips the confirm", () => {
    const calls: string[] = [];
    area("a", 0, 0, {
      confirmDown: () => calls.push("down"),
      confirmUp: () => calls.push("up"),
      confirmCancel: () => calls.push("cancel"),
      right: () => true,
    });
    activateArea("a");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    dispatchAction("confirmUp");
    dispatchAction("confirmDown");
    dispatchAction("right");
    dispatchAction("confirmUp");
    expect(calls).toEqual(["down", "up", "down", "cancel"]);
    expect(sounds).toEqual(["confirm", "move"]);
  });

  it("back cancels a held press and always plays the back sound", () => {
    const calls: string[] = [];
    area("a", 0, 0, {
      confirmCancel: () => calls.push("cancel"),
      back: () => calls.push("back"),
    });
    activateArea("a");
    dispatchAction("back");
    dispatchAction("confirmDown");
    dispatchAction("back");
    dispatchAction("confirmUp");
    expect(calls).toEqual(["back", "cancel", "back"]);
    expect(sounds).toEqual(["back", "back"]);
  });

  it("page/home/end go to their handler without sound; typed characters only to typedChar", () => {
    const calls: string[] = [];
    area("a", 0, 0, {
      pageDown: () => calls.push("pageDown"),
      typedChar: (c) => calls.push(`char ${c}`),
    });
    activateArea("a");
    dispatchAction("pageDown");
    dispatchAction("home");
    dispatchTypedChar("q");
    expect(calls).toEqual(["pageDown", "char q"]);
    expect(sounds).toEqual([]);
  });

  it("does nothing without an active area", () => {
    createRoot((dispose) => {
      area("a", 0, 0, { down: vi.fn(() => true) });
      dispatchAction("down");
      dispatchTypedChar("x");
      expect(sounds).toEqual([]);
      dispose();
    });
  });
});
