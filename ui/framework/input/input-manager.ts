import {
  gamepadDeadzone,
  inputInitialDelay,
  inputRepeatDelay,
} from "../../core/settings";
import { dispatchAction, dispatchTypedChar } from "../focus/dispatch";
import type { Action } from "../focus/types";
import {
  isDeviceRequest,
  type DeviceRequest,
  type KeyAction,
  type PadAction,
  type RepeatTiming,
} from "./actions";
import { escapeBlocked } from "./fullscreen-flags";
import { GamepadInput } from "./gamepad";
import { makeKeyboardInput } from "./keyboard";
import { makeMouseCursor } from "./mouse-cursor";
import { volumeDown, volumeUp } from "./volume";

const PAD_TO_ACTION: Record<Exclude<PadAction, DeviceRequest>, Action> = {
  up: "up",
  down: "down",
  left: "left",
  right: "right",
  aDown: "confirmDown",
  aUp: "confirmUp",
  bDown: "back",
  pageUp: "pageUp",
  pageDown: "pageDown",
  home: "home",
  end: "end",
};

function timing(): RepeatTiming {
  return { initialDelay: inputInitialDelay(), repeatDelay: inputRepeatDelay() };
}

export interface InputHooks {
  /** Starts the UI again from the splash; the engine is left alone. */
  reload: () => void;
}

/** Routes keyboard and gamepad input to the focus areas and the volume, and watches the mouse. */
export class InputManager {
  private stopKeyboard: (() => void) | undefined;
  private stopMouse: (() => void) | undefined;
  private readonly gamepad = new GamepadInput({
    onAction: (action) => this.onPad(action),
    timing,
    deadzone: () => gamepadDeadzone(),
  });

  constructor(
    private readonly hooks: InputHooks = {
      reload: () => window.location.reload(),
    },
  ) {}

  start(): void {
    this.stopKeyboard ??= makeKeyboardInput(window, {
      sink: { event: (name) => this.onKey(name), typedChar: dispatchTypedChar },
      timing,
      escapeBlocked,
    });
    this.gamepad.start();
    this.stopMouse ??= makeMouseCursor(document);
  }

  stop(): void {
    this.stopKeyboard?.();
    this.stopMouse?.();
    this.stopKeyboard = this.stopMouse = undefined;
    this.gamepad.stop();
  }

  private onKey(name: KeyAction): void {
    if (isDeviceRequest(name)) this.request(name);
    else dispatchAction(name);
  }

  private onPad(name: PadAction): void {
    if (isDeviceRequest(name)) this.request(name);
    else dispatchAction(PAD_TO_ACTION[name]);
  }

  private request(name: DeviceRequest): void {
    if (name === "reload") this.hooks.reload();
    else if (name === "volumeUp") void volumeUp();
    else void volumeDown();
  }
}

export const inputManager = new InputManager();
