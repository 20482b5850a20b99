import { createSignal } from "solid-js";
import { translate } from "../../core/i18n";
import { showToast } from "../../core/notifications";
import type { PadAction, RepeatTiming } from "./actions";
import { GamepadFrameState, type PadSnapshot } from "./gamepad-frame";

const [gamepadConnected, setGamepadConnected] = createSignal(false);
/** Whether a gamepad sits in the first slot; the footer shows it. */
export { gamepadConnected };

export interface GamepadOptions {
  onAction: (action: PadAction) => void;
  /** Both read on every frame, so changed settings apply at once. */
  timing: () => RepeatTiming;
  deadzone: () => number;
}

function firstPad(): Gamepad | null {
  return navigator.getGamepads?.()[0] ?? null;
}

function snapshot(pad: Gamepad): PadSnapshot {
  return { pressed: pad.buttons.map((b) => b.pressed), axes: pad.axes };
}

/** Reads the gamepad in the first slot once per animation frame while one is connected. */
export class GamepadInput {
  private frame: number | undefined;
  private started = false;
  private readonly state = new GamepadFrameState();

  constructor(private readonly options: GamepadOptions) {}

  start(): void {
    if (this.started) return;
    this.started = true;
    window.addEventListener("gamepadconnected", this.onConnected);
    window.addEventListener("gamepaddisconnected", this.onDisconnected);
    if (firstPad()) {
      setGamepadConnected(true);
      this.startPolling();
    }
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    window.removeEventListener("gamepadconnected", this.onConnected);
    window.removeEventListener("gamepaddisconnected", this.onDisconnected);
    this.stopPolling();
  }

  private readonly onConnected = (e: GamepadEvent) => {
    showToast(
      translate("common.gamepadConnected", { name: e.gamepad.id }),
      "success",
    );
    setGamepadConnected(true);
    if (this.started) this.startPolling();
  };

  private readonly onDisconnected = (e: GamepadEvent) => {
    showToast(
      translate("common.gamepadDisconnected", { name: e.gamepad.id }),
      "warning",
    );
    setGamepadConnected(false);
    this.stopPolling();
  };

  private startPolling(): void {
    if (this.frame !== undefined) return;
    this.frame = requestAnimationFrame(this.poll);
  }

  private stopPolling(): void {
    if (this.frame !== undefined) cancelAnimationFrame(this.frame);
    this.frame = undefined;
    this.state.reset();
  }

  private readonly poll = (now: number) => {
    const pad = firstPad();
    if (!pad) {
      setGamepadConnected(false);
      this.stopPolling();
      return;
    }
    this.frame = requestAnimationFrame(this.poll);
    const actions = this.state.step(
      snapshot(pad),
      now,
      this.options.deadzone(),
      this.options.timing(),
    );
    for (const action of actions) this.options.onAction(action);
  };
}
