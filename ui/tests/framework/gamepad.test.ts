import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dismissToast, notifications } from "../../core/notifications";
import type { PadAction } from "../../framework/input/actions";
import { GamepadInput, gamepadConnected } from "../../framework/input/gamepad";

interface FakePad {
  id: string;
  buttons: { pressed: boolean }[];
  axes: number[];
}

let slot: FakePad | null;
let frames: Map<number, FrameRequestCallback>;
let nextHandle: number;
let actions: PadAction[];
let input: GamepadInput;
let deadzone: number;

function pad(pressed: number[] = [], axes: number[] = [0, 0]): FakePad {
  return {
    id: "Test Pad",
    buttons: Array.from({ length: 17 }, (_, i) => ({
      pressed: pressed.includes(i),
    })),
    axes,
  };
}

/** Runs the pending animation frame at `now` with the given pad state. */
function frame(now: number, state: FakePad | null = slot): PadAction[] {
  slot = state;
  const before = actions.length;
  const pending = [...frames.entries()];
  frames.clear();
  for (const [, callback] of pending) callback(now);
  return actions.slice(before);
}

beforeEach(() => {
  slot = null;
  frames = new Map();
  nextHandle = 1;
  actions = [];
  deadzone = 0.5;
  vi.stubGlobal("navigator", { getGamepads: () => [slot, null, null, null] });
  vi.stubGlobal("requestAnimationFrame", (cb: FrameRequestCallback) => {
    frames.set(nextHandle, cb);
    return nextHandle++;
  });
  vi.stubGlobal("cancelAnimationFrame", (handle: number) =>
    frames.delete(handle),
  );
  input = new GamepadInput({
    onAction: (a) => actions.push(a),
    timing: () => ({ initialDelay: 400, repeatDelay: 150 }),
    deadzone: () => deadzone,
  });
});
afterEach(() => {
  input.stop();
  notifications().forEach((t) => dismissToast(t.id));
  vi.unstubAllGlobals();
});

function startWithPad(): void {
  slot = pad();
  input.start();
  frame(0);
}

describe("gamepad buttons", () => {
  it("A confirms on press and release; B goes back", () => {
    startWithPad();
    expect([
      ...frame(10, pad([0])),
      ...frame(20, pad()),
      ...frame(30, pad([1])),
    ]).toEqual(["aDown", "aUp", "bDown"]);
  });

  it("SELECT held, then A: page down, and releasing A does not confirm", () => {
    startWithPad();
    frame(10, pad([8]));
    expect(frame(20, pad([8, 0]))).toEqual(["pageDown"]);
    expect(frame(30, pad([8]))).toEqual([]);
    expect(frame(40, pad([]))).toEqual([]);
  });

  it("A pressed with SELECT then SELECT released first: still no confirm on release", () => {
    startWithPad();
    frame(10, pad([8, 0]));
    frame(20, pad([0]));
    expect(frame(30, pad())).toEqual([]);
  });

  it.each<[string, number[], number, PadAction[]]>([
    ["SELECT + B: page up", [8], 1, ["pageUp"]],
    ["SELECT + X: end", [8], 3, ["end"]],
    ["SELECT + Y: home", [8], 4, ["home"]],
    ["START + Y: reload, no volume", [9], 4, ["reload"]],
    ["START + A: nothing", [9], 0, []],
    ["START + B: nothing", [9], 1, []],
    ["Y alone: volume up", [], 4, ["volumeUp"]],
    ["X alone: volume down", [], 3, ["volumeDown"]],
  ])("%s", (_, modifiers, button, expected) => {
    startWithPad();
    frame(10, pad(modifiers));
    expect(frame(20, pad([...modifiers, button]))).toEqual(expected);
  });
});

describe("gamepad directions", () => {
  it("a held D-pad direction: at once, after 400 ms, then every 150 ms", () => {
    startWithPad();
    const at = (t: number) => frame(t, pad([15])).length;
    const emitted = [0, 16, 399, 400, 500, 549, 550, 700, 850].map(at);
    expect(emitted).toEqual([1, 0, 0, 1, 0, 0, 1, 1, 1]);
  });

  it("a diagonal stick emits up and left together on each step", () => {
    startWithPad();
    expect(frame(10, pad([], [-0.9, -0.8]))).toEqual(["up", "left"]);
    expect(frame(410, pad([], [-0.9, -0.8]))).toEqual(["up", "left"]);
  });

  it("stick inside the dead zone is no direction; the dead zone is followed live", () => {
    startWithPad();
    expect(frame(10, pad([], [0.4, 0]))).toEqual([]);
    deadzone = 0.3;
    expect(frame(20, pad([], [0.4, 0]))).toEqual(["right"]);
  });

  it.each<[string, number[], number[], PadAction[]]>([
    [
      "D-pad and stick the same way: once each, D-pad order first",
      [14, 12],
      [-0.9, -0.9],
      ["up", "left"],
    ],
    ["a missing vertical axis counts as 0", [], [0.9], ["right"]],
    ["no axes at all", [13], [], ["down"]],
  ])("%s", (_, buttons, axes, expected) => {
    startWithPad();
    expect(frame(10, pad(buttons, axes))).toEqual(expected);
  });

  it("a quick second tap waits until 400 ms after the previous emission", () => {
    startWithPad();
    frame(10, pad([13]));
    frame(50, pad());
    expect(frame(100, pad([13]))).toEqual([]);
    expect(frame(410, pad([13]))).toEqual(["down"]);
  });
});

describe("gamepad volume", () => {
  it("held Y steps at once, after 400 ms, then every 150 ms", () => {
    startWithPad();
    const steps = [0, 100, 400, 500, 550, 700].map(
      (t) => frame(t, pad([4])).length,
    );
    expect(steps).toEqual([1, 0, 1, 0, 1, 1]);
  });

  it("switching from Y to X steps at once; SELECT forgets the held button", () => {
    startWithPad();
    frame(0, pad([4]));
    expect(frame(50, pad([3]))).toEqual(["volumeDown"]);
    frame(60, pad([8, 3]));
    expect(frame(70, pad([3]))).toEqual(["volumeDown"]);
  });
});

describe("gamepad connection", () => {
  it("a pad already in the first slot is polled from start, without a toast", () => {
    startWithPad();
    expect(gamepadConnected()).toBe(true);
    expect(notifications()).toEqual([]);
    expect(frames.size).toBe(1);
  });

  it("connect and disconnect events toast, mark the state and start/stop polling", () => {
    input.start();
    expect(frames.size).toBe(0);
    slot = pad();
    window.dispatchEvent(
      Object.assign(new Event("gamepadconnected"), { gamepad: slot }),
    );
    expect(gamepadConnected()).toBe(true);
    expect(frames.size).toBe(1);
    window.dispatchEvent(
      Object.assign(new Event("gamepaddisconnected"), { gamepad: slot }),
    );
    expect(gamepadConnected()).toBe(false);
    expect(frames.size).toBe(0);
    expect(notifications().map((t) => t.type)).toEqual(["success", "warning"]);
  });

  it("a frame that finds the slot empty stops polling silently", () => {
    startWithPad();
    frame(10, null);
    expect(gamepadConnected()).toBe(false);
    expect(frames.size).toBe(0);
    expect(notifications()).toEqual([]);
  });

  it("stopping resets the button memory: a held A does not confirm on release after a restart", () => {
    startWithPad();
    frame(10, pad([0]));
    input.stop();
    input.start();
    expect(frame(20, pad([0]))).toEqual(["aDown"]);
  });
});
