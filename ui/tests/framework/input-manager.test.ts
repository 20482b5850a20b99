import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const saved: unknown[][] = [];
let failSave = false;
vi.mock("../../core/backend-api", () => ({
  api: {
    settings: {
      set: (...args: unknown[]) => {
        saved.push(args);
        return failSave
          ? Promise.reject(new Error("SETTINGS_WRITE_FAILED"))
          : Promise.resolve();
      },
    },
  },
}));
vi.mock("../../framework/sound/play-sound", () => ({
  playSound: () => Promise.resolve(),
}));

import { dismissToast, notifications } from "../../core/notifications";
import { volume } from "../../core/settings";
import { writeVolume } from "../../core/settings/state";
import { registerArea, activateArea } from "../../framework/focus/registry";
import {
  pageLeftFullscreen,
  setPageFullscreen,
} from "../../framework/input/fullscreen-flags";
import { InputManager } from "../../framework/input/input-manager";
import { cursorVisible } from "../../framework/input/mouse-cursor";

let manager: InputManager;
let reloads: number;
let calls: string[];
let offArea: () => void;
let pad: { id: string; buttons: { pressed: boolean }[]; axes: number[] } | null;
let frame: FrameRequestCallback | undefined;

const key = (type: "keydown" | "keyup", k: string) =>
  window.dispatchEvent(
    new KeyboardEvent(type, { key: k, bubbles: true, cancelable: true }),
  );
const tap = (k: string) => {
  key("keydown", k);
  key("keyup", k);
};
const padState = (pressed: number[]) => ({
  id: "pad",
  buttons: Array.from({ length: 17 }, (_, i) => ({
    pressed: pressed.includes(i),
  })),
  axes: [],
});
const connectPad = () => {
  pad = padState([]);
  window.dispatchEvent(
    Object.assign(new Event("gamepadconnected"), { gamepad: pad }),
  );
};
const padFrame = (now: number, pressed: number[]) => {
  pad = padState(pressed);
  const run = frame;
  frame = undefined;
  run?.(now);
};

beforeEach(() => {
  vi.useFakeTimers();
  saved.length = 0;
  failSave = false;
  reloads = 0;
  calls = [];
  pad = null;
  vi.stubGlobal("navigator", { getGamepads: () => [pad] });
  vi.stubGlobal(
    "requestAnimationFrame",
    (cb: FrameRequestCallback) => ((frame = cb), 1),
  );
  vi.stubGlobal("cancelAnimationFrame", () => (frame = undefined));
  offArea = registerArea(
    "screen",
    {
      confirmDown: () => calls.push("confirmDown"),
      confirmUp: () => calls.push("confirmUp"),
      back: () => calls.push("back"),
      down: () => (calls.push("down"), true),
      pageDown: () => calls.push("pageDown"),
      typedChar: (c) => calls.push(`char ${c}`),
    },
    { x: 0, y: 2 },
  );
  activateArea("screen");
  manager = new InputManager({ reload: () => reloads++ });
  manager.start();
});
afterEach(() => {
  manager.stop();
  offArea();
  setPageFullscreen(false);
  writeVolume(50);
  notifications().forEach((t) => dismissToast(t.id));
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("InputManager", () => {
  it("routes keys to the active area, once even when started twice", () => {
    manager.start();
    tap("Enter");
    tap("ArrowDown");
    tap("Escape");
    tap("PageDown");
    tap("k");
    expect(calls).toEqual([
      "confirmDown",
      "confirmUp",
      "down",
      "back",
      "pageDown",
      "char k",
    ]);
  });

  it("F2 and START + Y reload the page; the focus areas hear nothing", () => {
    tap("F2");
    connectPad();
    padFrame(0, []);
    padFrame(10, [9]);
    padFrame(20, [9, 4]);
    expect(reloads).toBe(2);
    expect(calls).toEqual([]);
  });

  it("maps gamepad A to confirm, B to back and SELECT + A to page down", () => {
    connectPad();
    padFrame(0, []);
    padFrame(10, [0]);
    padFrame(20, []);
    padFrame(30, [1]);
    padFrame(40, [8]);
    padFrame(50, [8, 0]);
    padFrame(60, []);
    expect(calls).toEqual(["confirmDown", "confirmUp", "back", "pageDown"]);
  });

  it("holding + from 50 reaches 100 and stays there, saving every step", async () => {
    key("keydown", "+");
    const repeats = 60;
    await vi.advanceTimersByTimeAsync(400 + 150 * repeats);
    key("keyup", "+");
    expect(volume()).toBe(100);
    const values = saved.map(
      ([path, value]) => `${String(path)}=${String(value)}`,
    );
    expect(values.slice(0, 3)).toEqual([
      "audio.volume=51",
      "audio.volume=52",
      "audio.volume=53",
    ]);
    expect(values.at(-1)).toBe("audio.volume=100");
    expect(values).toHaveLength(1 + repeats);
  });

  it("minus stops at 0; a failed save is logged and the value stays", async () => {
    writeVolume(1);
    failSave = true;
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    tap("-");
    tap("-");
    await vi.advanceTimersByTimeAsync(0);
    expect(volume()).toBe(0);
    expect(log).toHaveBeenCalledWith(
      "[Settings] Error saving volume:",
      expect.any(Error),
    );
    log.mockRestore();
  });

  it("Escape is not Back in the page's fullscreen nor for 200 ms after it; Backspace always is", () => {
    setPageFullscreen(true);
    tap("Escape");
    tap("Backspace");
    pageLeftFullscreen();
    tap("Escape");
    vi.advanceTimersByTime(200);
    tap("Escape");
    expect(calls).toEqual(["back", "back"]);
  });

  it("the drawn cursor shows for 2 s after each mouse move", () => {
    document.dispatchEvent(new MouseEvent("mousemove"));
    expect(cursorVisible()).toBe(true);
    vi.advanceTimersByTime(1999);
    expect(cursorVisible()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(cursorVisible()).toBe(false);
    document.dispatchEvent(new MouseEvent("mousemove"));
    expect(cursorVisible()).toBe(true);
  });
});
