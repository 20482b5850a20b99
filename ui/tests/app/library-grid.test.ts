import { describe, expect, it } from "vitest";
import { cardPosition, countColumns, gridRows } from "../../screens/settings/library/grid-layout";
import { cardImageURL, libraryItems, productImageURL, productVariants } from "../../screens/settings/library/catalogue";

describe("library grid layout", () => {
  it.each([
    [[], 1],
    [[10], 1],
    [[10, 10, 10, 10, 10, 200, 200], 5],
    [[10, 200, 390], 1],
    [[10, 10, 10], 3],
  ])("cards with tops %j form %i columns", (tops, columns) => expect(countColumns(tops)).toBe(columns));

  it.each([
    [0, 5, [0, 0]],
    [4, 5, [4, 0]],
    [9, 5, [4, 1]],
    [50, 5, [0, 10]],
    [199, 6, [1, 33]],
  ])("card %i in %i columns stands at %j", (index, columns, position) =>
    expect(cardPosition(index, columns)).toEqual(position),
  );

  it.each([
    [5, [0, 39]],
    [6, [0, 33]],
    [1, [0, 199]],
  ])("200 cards in %i columns have list rows %j", (columns, range) => expect(gridRows(200, columns)).toEqual(range));
});

describe("library catalogue", () => {
  it("numbers 200 items from 1", () => {
    expect(libraryItems).toHaveLength(200);
    expect(libraryItems[0]).toEqual({ id: 1, title: "Item 1" });
    expect(libraryItems[199]).toEqual({ id: 200, title: "Item 200" });
  });

  it("offers six variants named after the product", () => {
    expect(productVariants("Item 7").map((v) => `${v.id} ${v.name} ${v.size}`)).toEqual([
      "1 Item 7 - 240p 218.32 MB",
      "2 Item 7 - 480p 780.12 MB",
      "3 Item 7 - 720p 2.72 GB",
      "4 Item 7 - 1080p 10.5 GB",
      "5 Item 7 - 2160p 26.81 GB",
      "6 Item 7 - 4320p 68.27 GB",
    ]);
  });

  it("seeds the images with the item id at the card and page sizes", () => {
    expect(new URL(cardImageURL(12)).pathname).toBe("/seed/12/400/225");
    expect(new URL(productImageURL(12)).pathname).toBe("/seed/12/800/450");
  });
});
