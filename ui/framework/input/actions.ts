import type { Action, Direction } from "../focus/types";

/** Requests that are not navigation: handled by the InputManager itself. */
export type DeviceRequest = "reload" | "volumeUp" | "volumeDown";

export function isDeviceRequest(name: string): name is DeviceRequest {
  return name === "reload" || name === "volumeUp" || name === "volumeDown";
}

/** What the keyboard asks for: navigation actions plus the device-level requests. */
export type KeyAction = Exclude<Action, "confirmCancel"> | DeviceRequest;

/** What the gamepad asks for; A and B are mapped onto confirm and back by the InputManager. */
export type PadAction =
  | Direction
  | "aDown"
  | "aUp"
  | "bDown"
  | "pageUp"
  | "pageDown"
  | "home"
  | "end"
  | DeviceRequest;

export interface KeySink {
  event: (name: KeyAction) => void;
  typedChar: (char: string) => void;
}

export interface RepeatTiming {
  initialDelay: number;
  repeatDelay: number;
}
