import { cleanup, render } from "@solidjs/testing-library";
import { afterEach, describe, expect, it } from "vitest";
import { writeCursorSize } from "../../core/settings/state";
import { DrawnCursor } from "../../framework/input/drawn-cursor";

afterEach(() => {
  cleanup();
  writeCursorSize("medium");
});

const move = (x: number, y: number) =>
  document.dispatchEvent(
    new MouseEvent("mousemove", { clientX: x, clientY: y }),
  );

describe("DrawnCursor", () => {
  it("stays hidden until the mouse moves, then follows it at the chosen size", () => {
    const { container } = render(() => <DrawnCursor />);
    const cursor = () =>
      container.querySelector<HTMLImageElement>("img.drawn-cursor");
    expect(cursor()).toBeNull();
    move(120, 45);
    expect(cursor()?.getAttribute("src")).toBe("/img/cursor.svg");
    expect([
      cursor()?.style.left,
      cursor()?.style.top,
      cursor()?.style.width,
    ]).toEqual(["120px", "45px", "5vh"]);
    writeCursorSize("large");
    expect(cursor()?.style.height).toBe("7.5vh");
    writeCursorSize("small");
    expect(cursor()?.style.width).toBe("2.5vh");
  });

  it("after a touch, moving the mouse never shows it again", () => {
    const { container } = render(() => <DrawnCursor />);
    move(10, 10);
    document.dispatchEvent(new Event("touchstart"));
    move(20, 20);
    expect(container.querySelector("img.drawn-cursor")).toBeNull();
  });
});
