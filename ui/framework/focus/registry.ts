import { createSignal } from "solid-js";
import type { AreaPosition } from "./positions";
import { findNearest } from "./search";
import type { AreaHandlers, Direction } from "./types";

interface AreaEntry {
  readonly handlers: AreaHandlers;
  readonly position: AreaPosition;
}

// One Map keeps handlers and positions together, in registration order; re-setting a key keeps its place.
const areas = new Map<string, AreaEntry>();
const [activeAreaSignal, setActiveArea] = createSignal<string | undefined>(
  undefined,
);

/** Id of the active area, or undefined; widgets redraw when it changes. */
export const activeArea = activeAreaSignal;

/** Current area positions, in registration order. */
export function areaPositions(): ReadonlyMap<string, AreaPosition> {
  return new Map([...areas].map(([id, entry]) => [id, entry.position]));
}

export function areaHandlers(id: string): AreaHandlers | undefined {
  return areas.get(id)?.handlers;
}

/** Stores the area; the returned function removes it unless a later registration replaced it. */
export function registerArea(
  id: string,
  handlers: AreaHandlers,
  position: AreaPosition,
): () => void {
  const entry: AreaEntry = { handlers, position };
  areas.set(id, entry);
  return () => {
    if (areas.get(id) !== entry) return;
    areas.delete(id);
    if (activeAreaSignal() === id) setActiveArea(undefined);
  };
}

/** Makes a registered area active and tells it so, also when it was active already. */
export function activateArea(id: string): void {
  const entry = areas.get(id);
  if (!entry) return;
  setActiveArea(id);
  entry.handlers.onActivate?.();
}

export function findNeighbourArea(
  fromId: string,
  direction: Direction,
): string | undefined {
  const from = areas.get(fromId);
  if (!from) return undefined;
  const found = findNearest(
    areas,
    ([, entry]) => entry.position,
    from.position,
    direction,
  );
  return found?.[0];
}
