import type { AreaPosition } from "./positions";
import type { Direction } from "./types";

/**
 * The one nearest-neighbour rule for areas and items. Left/right stay in the exact row; up/down take
 * the nearest row, then the smallest horizontal distance. Ties go to the earliest entry.
 */
export function findNearest<T>(
  entries: Iterable<T>,
  pointOf: (entry: T) => AreaPosition,
  from: AreaPosition,
  direction: Direction,
): T | undefined {
  let best: T | undefined;
  let bestPoint: AreaPosition | undefined;
  for (const entry of entries) {
    const p = pointOf(entry);
    if (!isCandidate(p, from, direction)) continue;
    if (bestPoint === undefined || isBetter(p, bestPoint, from, direction)) {
      best = entry;
      bestPoint = p;
    }
  }
  return best;
}

function isCandidate(
  p: AreaPosition,
  from: AreaPosition,
  direction: Direction,
): boolean {
  switch (direction) {
    case "left":
      return p.y === from.y && p.x < from.x;
    case "right":
      return p.y === from.y && p.x > from.x;
    case "up":
      return p.y < from.y;
    case "down":
      return p.y > from.y;
  }
}

// Strictly better only, so that an equal candidate never displaces an earlier one.
function isBetter(
  p: AreaPosition,
  best: AreaPosition,
  from: AreaPosition,
  direction: Direction,
): boolean {
  switch (direction) {
    case "left":
      return p.x > best.x;
    case "right":
      return p.x < best.x;
    case "up":
    case "down": {
      if (p.y !== best.y)
        return direction === "up" ? p.y > best.y : p.y < best.y;
      return Math.abs(p.x - from.x) < Math.abs(best.x - from.x);
    }
  }
}
