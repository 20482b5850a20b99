import type { PadAction, RepeatTiming } from "./actions";
import type { Direction } from "../focus/types";

export const SELECT = 8;
export const START = 9;
const A = 0;
const B = 1;
const X = 3;
const Y = 4;
const DPAD: readonly [number, Direction][] = [
  [12, "up"],
  [13, "down"],
  [14, "left"],
  [15, "right"],
];

export interface PadSnapshot {
  pressed: readonly boolean[];
  axes: readonly number[];
}

/** The gamepad reader's memory between animation frames. */
export class GamepadFrameState {
  private previous: boolean[] = [];
  private withModifier: boolean[] = [];
  private firstDirection: number | undefined;
  private lastDirection = -Infinity;
  private volumeButton: number | undefined;
  private firstVolume = 0;
  private lastVolume = 0;

  reset(): void {
    this.previous = [];
    this.withModifier = [];
    this.firstDirection = undefined;
    this.lastDirection = -Infinity;
    this.volumeButton = undefined;
  }

  /** Reads one frame and returns the events it produces, in order. */
  step(
    pad: PadSnapshot,
    now: number,
    deadzone: number,
    timing: RepeatTiming,
  ): PadAction[] {
    const events: PadAction[] = [];
    this.buttons(pad.pressed, events);
    this.directions(pad, now, deadzone, timing, events);
    this.volume(pad.pressed, now, timing, events);
    return events;
  }

  private buttons(pressed: readonly boolean[], events: PadAction[]): void {
    const down = (i: number) => pressed[i] === true;
    const edge = (i: number) => down(i) && !this.previous[i];
    const select = down(SELECT);
    const start = down(START);
    if (edge(A)) {
      if (select) events.push("pageDown");
      else if (!start) events.push("aDown");
    }
    if (!down(A) && this.previous[A] && !this.withModifier[A])
      events.push("aUp");
    if (edge(B)) {
      if (select) events.push("pageUp");
      else if (!start) events.push("bDown");
    }
    if (edge(X) && select) events.push("end");
    if (edge(Y)) {
      if (select) events.push("home");
      else if (start) events.push("reload");
    }
    const count = Math.max(pressed.length, this.previous.length);
    for (let i = 0; i < count; i++) {
      if (edge(i)) this.withModifier[i] = select || start;
      else if (!down(i)) this.withModifier[i] = false;
    }
    this.previous = [...pressed];
  }

  private directions(
    pad: PadSnapshot,
    now: number,
    deadzone: number,
    timing: RepeatTiming,
    events: PadAction[],
  ): void {
    const held = heldDirections(pad, deadzone);
    if (held.length === 0) {
      this.firstDirection = undefined;
      return;
    }
    const repeating =
      this.firstDirection !== undefined &&
      now - this.firstDirection > timing.initialDelay;
    const interval = repeating ? timing.repeatDelay : timing.initialDelay;
    if (now - this.lastDirection < interval) return;
    events.push(...held);
    this.lastDirection = now;
    this.firstDirection ??= now;
  }

  private volume(
    pressed: readonly boolean[],
    now: number,
    timing: RepeatTiming,
    events: PadAction[],
  ): void {
    if (pressed[SELECT] || pressed[START]) {
      this.volumeButton = undefined;
      return;
    }
    const button = pressed[Y] ? Y : pressed[X] ? X : undefined;
    if (button === undefined) {
      this.volumeButton = undefined;
      return;
    }
    const event: PadAction = button === Y ? "volumeUp" : "volumeDown";
    if (button !== this.volumeButton) {
      this.volumeButton = button;
      this.firstVolume = this.lastVolume = now;
      events.push(event);
      return;
    }
    const interval =
      now - this.firstVolume > timing.initialDelay
        ? timing.repeatDelay
        : timing.initialDelay;
    if (now - this.lastVolume < interval) return;
    this.lastVolume = now;
    events.push(event);
  }
}

/** D-pad first, then the stick; each direction once, in the order found. */
export function heldDirections(
  pad: PadSnapshot,
  deadzone: number,
): Direction[] {
  const found: Direction[] = DPAD.filter(([i]) => pad.pressed[i]).map(
    ([, d]) => d,
  );
  const h = pad.axes[0] ?? 0;
  const v = pad.axes[1] ?? 0;
  if (v < -deadzone) found.push("up");
  if (v > deadzone) found.push("down");
  if (h < -deadzone) found.push("left");
  if (h > deadzone) found.push("right");
  return [...new Set(found)];
}
