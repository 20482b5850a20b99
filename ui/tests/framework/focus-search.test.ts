import { describe, expect, it } from "vitest";
import { findNearest } from "../../framework/focus/search";
import type { Direction } from "../../framework/focus/types";

type P = { id: string; x: number; y: number };
const grid: P[] = [
  { id: "a", x: 0, y: 0 },
  { id: "b", x: 2, y: 0 },
  { id: "c", x: 5, y: 0 },
  { id: "d", x: 1, y: 1 },
  { id: "e", x: 4, y: 1 },
  { id: "f", x: 3, y: 3 },
  { id: "g", x: 3, y: 3 },
];

describe("findNearest", () => {
  it.each<[string, { x: number; y: number }, Direction, string | undefined]>([
    [
      "left takes the largest x below, same row only",
      { x: 5, y: 0 },
      "left",
      "b",
    ],
    ["right takes the smallest x above", { x: 0, y: 0 }, "right", "b"],
    ["left/right never leave the row", { x: 1, y: 1 }, "left", undefined],
    ["right at the row end finds nothing", { x: 5, y: 0 }, "right", undefined],
    [
      "rows must match exactly for left/right",
      { x: 3, y: 0.5 },
      "left",
      undefined,
    ],
    [
      "down takes the nearest row, then smallest |dx|",
      { x: 5, y: 0 },
      "down",
      "e",
    ],
    ["up takes the nearest row above", { x: 1, y: 3 }, "up", "d"],
    ["up may change column", { x: 4, y: 1 }, "up", "c"],
    [
      "equal distance in the row: registration order",
      { x: 3, y: 1 },
      "up",
      "b",
    ],
    ["same position: registration order", { x: 3, y: 2 }, "down", "f"],
    ["nothing below", { x: 0, y: 3 }, "down", undefined],
  ])("%s", (_, from, direction, expected) => {
    expect(findNearest(grid, (p) => p, from, direction)?.id).toBe(expected);
  });

  it("left/right ties on the same x go to the earlier entry", () => {
    const twins = [
      { id: "first", x: 1, y: 0 },
      { id: "second", x: 1, y: 0 },
    ];
    expect(findNearest(twins, (p) => p, { x: 3, y: 0 }, "left")?.id).toBe(
      "first",
    );
    expect(findNearest(twins, (p) => p, { x: 0, y: 0 }, "right")?.id).toBe(
      "first",
    );
  });
});
