/** Position of a focus area on the page's coarse grid; fractions order areas within one band. */
export interface AreaPosition {
  readonly x: number;
  readonly y: number;
}

/** Position of an item inside a focus area: column, row. */
export type ItemPos = readonly [col: number, row: number];

export const LayoutPositions = {
  header: { x: 0, y: 0 },
  breadcrumb: { x: 0, y: 1 },
  content: { x: 0, y: 2 },
} as const satisfies Record<string, AreaPosition>;

export const ContentOffsets = {
  pathBreadcrumb: { x: 0, y: 0.05 },
  top: { x: 0, y: 0.1 },
  main: { x: 0, y: 0.2 },
  side: { x: 1, y: 0.2 },
  bottom: { x: 0, y: 0.9 },
} as const satisfies Record<string, AreaPosition>;

export type ContentOffsetName = keyof typeof ContentOffsets;

/** A screen's position plus one of the content offsets. */
export function offsetPosition(
  base: AreaPosition,
  offset: ContentOffsetName,
): AreaPosition {
  const o = ContentOffsets[offset];
  return { x: base.x + o.x, y: base.y + o.y };
}

function contentPositions(): Record<ContentOffsetName, AreaPosition> {
  const entries = Object.keys(ContentOffsets).map((k) => {
    const name = k as ContentOffsetName;
    return [name, offsetPosition(LayoutPositions.content, name)] as const;
  });
  return Object.fromEntries(entries) as Record<ContentOffsetName, AreaPosition>;
}

export const ContentPositions = contentPositions();

export function samePos(
  a: ItemPos | undefined,
  b: ItemPos | undefined,
): boolean {
  return a !== undefined && b !== undefined && a[0] === b[0] && a[1] === b[1];
}
