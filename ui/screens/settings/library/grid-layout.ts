/** Columns of the grid: the cards whose top edge equals the first card's; 1 with fewer than 2 cards. */
export function countColumns(cardTops: readonly number[]): number {
  const first = cardTops[0];
  if (cardTops.length < 2 || first === undefined) return 1;
  return Math.max(1, cardTops.filter((top) => top === first).length);
}

export function cardPosition(index: number, columns: number): readonly [col: number, row: number] {
  return [index % columns, Math.floor(index / columns)];
}

export function gridRows(count: number, columns: number): readonly [first: number, last: number] {
  return [0, Math.max(0, Math.ceil(count / columns) - 1)];
}
