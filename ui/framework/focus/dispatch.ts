import { playSound } from "../sound/play-sound";
import {
  activateArea,
  activeArea,
  areaHandlers,
  findNeighbourArea,
} from "./registry";
import {
  isDirection,
  type Action,
  type AreaHandlers,
  type Direction,
} from "./types";

// Set between a confirmDown and the action that ends the press.
let confirmHeld = false;

function cancelPress(handlers: AreaHandlers): void {
  if (!confirmHeld) return;
  confirmHeld = false;
  handlers.confirmCancel?.();
}

function moveFocus(
  areaId: string,
  handlers: AreaHandlers,
  direction: Direction,
): void {
  cancelPress(handlers);
  const consumed = handlers[direction]?.() ?? false;
  let moved = false;
  if (!consumed) {
    const neighbour = findNeighbourArea(areaId, direction);
    if (neighbour !== undefined) {
      activateArea(neighbour);
      moved = true;
    }
  }
  if (consumed || moved) void playSound("move");
}

/** Hands one navigation action to the active area. */
export function dispatchAction(action: Action): void {
  const areaId = activeArea();
  const handlers = areaId === undefined ? undefined : areaHandlers(areaId);
  if (areaId === undefined || !handlers) return;
  if (isDirection(action)) return moveFocus(areaId, handlers, action);
  switch (action) {
    case "confirmDown":
      confirmHeld = true;
      handlers.confirmDown?.();
      return;
    case "confirmUp":
      if (!confirmHeld) return;
      confirmHeld = false;
      void playSound("confirm");
      handlers.confirmUp?.();
      return;
    case "confirmCancel":
      confirmHeld = false;
      handlers.confirmCancel?.();
      return;
    case "back":
      cancelPress(handlers);
      void playSound("back");
      handlers.back?.();
      return;
    default:
      handlers[action]?.();
  }
}

/** Type-ahead: only areas with a `typedChar` handler take characters. */
export function dispatchTypedChar(char: string): void {
  const areaId = activeArea();
  if (areaId === undefined) return;
  areaHandlers(areaId)?.typedChar?.(char);
}
