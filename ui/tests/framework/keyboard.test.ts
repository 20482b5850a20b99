import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { KeyAction } from "../../framework/input/actions";
import { makeKeyboardInput } from "../../framework/input/keyboard";

let events: string[];
let stop: () => void;
let blocked: boolean;
let timing = { initialDelay: 400, repeatDelay: 150 };

function press(
  key: string,
  init: KeyboardEventInit = {},
  target: EventTarget = window,
): KeyboardEvent {
  const e = new KeyboardEvent("keydown", {
    key,
    bubbles: true,
    cancelable: true,
    ...init,
  });
  target.dispatchEvent(e);
  return e;
}
function release(key: string, target: EventTarget = window): void {
  target.dispatchEvent(new KeyboardEvent("keyup", { key, bubbles: true }));
}

beforeEach(() => {
  vi.useFakeTimers();
  events = [];
  blocked = false;
  timing = { initialDelay: 400, repeatDelay: 150 };
  stop = makeKeyboardInput(window, {
    sink: {
      event: (name: KeyAction) => events.push(name),
      typedChar: (c) => events.push(`char:${c}`),
    },
    timing: () => timing,
    escapeBlocked: () => blocked,
  });
});
afterEach(() => {
  stop();
  vi.useRealTimers();
  document.body.innerHTML = "";
});

describe("keyboard", () => {
  it.each<[string, KeyAction | string, boolean]>([
    ["ArrowUp", "up", true],
    ["ArrowDown", "down", true],
    ["ArrowLeft", "left", true],
    ["ArrowRight", "right", true],
    ["+", "volumeUp", true],
    ["-", "volumeDown", true],
    ["PageUp", "pageUp", true],
    ["PageDown", "pageDown", true],
    ["Home", "home", true],
    ["End", "end", true],
    ["Escape", "back", true],
    ["Backspace", "back", true],
    ["F2", "reload", true],
    ["Enter", "confirmDown", true],
    [" ", "confirmDown", true],
    ["q", "char:q", false],
    ["Ž", "char:Ž", false],
  ])("%j → %s (default suppressed: %s)", (key, expected, suppressed) => {
    const e = press(key);
    expect(events).toEqual([expected]);
    expect(e.defaultPrevented).toBe(suppressed);
  });

  it.each<[string, KeyboardEventInit]>([
    ["Ctrl", { ctrlKey: true }],
    ["Alt", { altKey: true }],
    ["Meta", { metaKey: true }],
  ])("a character with %s is not typed", (_, init) => {
    press("a", init);
    press("Shift");
    expect(events).toEqual([]);
  });

  it("holding a direction: once at once, again after 400 ms, then every 150 ms; release stops", () => {
    press("ArrowRight");
    expect(events).toHaveLength(1);
    vi.advanceTimersByTime(399);
    expect(events).toHaveLength(1);
    vi.advanceTimersByTime(1 + 150);
    expect(events).toHaveLength(2);
    vi.advanceTimersByTime(300);
    expect(events).toHaveLength(4);
    release("ArrowRight");
    vi.advanceTimersByTime(2000);
    expect(events).toEqual(["right", "right", "right", "right"]);
  });

  it("reads the delays at each press", () => {
    timing = { initialDelay: 100, repeatDelay: 50 };
    press("ArrowDown");
    vi.advanceTimersByTime(150);
    expect(events).toEqual(["down", "down"]);
  });

  it("system auto-repeats are ignored; another repeating key takes over", () => {
    press("ArrowUp");
    press("ArrowUp", { repeat: true });
    press("ArrowLeft");
    vi.advanceTimersByTime(550);
    release("ArrowUp");
    vi.advanceTimersByTime(150);
    expect(events).toEqual(["up", "left", "left", "left"]);
  });

  it("Enter held long gives one confirmDown and one confirmUp on release", () => {
    press("Enter");
    press("Enter");
    press(" ");
    vi.advanceTimersByTime(5000);
    release("Enter");
    release("Enter");
    expect(events).toEqual(["confirmDown", "confirmUp"]);
  });

  it("Escape is blocked during the page's fullscreen; Backspace is not", () => {
    blocked = true;
    press("Escape");
    press("Backspace");
    expect(events).toEqual(["back"]);
  });

  it.each([
    [
      "input",
      () => Object.assign(document.createElement("input"), { type: "text" }),
    ],
    [
      "number input",
      () => Object.assign(document.createElement("input"), { type: "number" }),
    ],
    ["textarea", () => document.createElement("textarea")],
  ])("keys in a %s stay with the field", (_, make) => {
    const field = make();
    document.body.append(field);
    for (const key of ["ArrowLeft", "F2", "Enter", "a", "Backspace"]) {
      const e = press(key, {}, field);
      expect(e.defaultPrevented).toBe(false);
    }
    expect(events).toEqual([]);
  });

  it("a release while the window lost focus never leaves a key repeating", () => {
    press("ArrowDown");
    window.dispatchEvent(new Event("blur"));
    vi.advanceTimersByTime(1000);
    expect(events).toEqual(["down"]);
  });

  it("stop removes the listeners and the repetition", () => {
    press("ArrowDown");
    stop();
    press("ArrowDown");
    vi.advanceTimersByTime(1000);
    expect(events).toEqual(["down"]);
  });
});
