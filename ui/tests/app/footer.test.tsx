import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render } from "@solidjs/testing-library";
import { Footer } from "../../framework/footer/footer";
import { setRamInfo } from "../../framework/footer/system-meters";
import { defaultFooterWidgets, footerWidgetIds } from "../../core/settings/footer-widgets";
import { writeFooterPosition, writeFooterWidgetVisibility, writeVolume } from "../../core/settings/state";
import { setPeerCounts } from "../../core/stores/peer-counts";

const allOn = Object.fromEntries(footerWidgetIds.map((id) => [id, true]));

function shownIds(container: HTMLElement): string[] {
  return [...container.querySelectorAll<HTMLElement>("[data-footer-widget]")].map(
    (el) => el.dataset.footerWidget ?? "",
  );
}

function widget(container: HTMLElement, id: string): HTMLElement {
  const el = container.querySelector<HTMLElement>(`[data-footer-widget="${id}"]`);
  if (!el) throw new Error(`widget ${id} not shown`);
  return el;
}

afterEach(() => {
  cleanup();
  writeFooterWidgetVisibility({ ...defaultFooterWidgets });
  writeFooterPosition("right");
  writeVolume(50);
  setPeerCounts({});
  setRamInfo({ used: 0, total: 0 });
});

describe("Footer", () => {
  it("shows the default widgets right-aligned, laid out from the right edge in their fixed order", () => {
    const { container } = render(() => <Footer />);
    const row = container.querySelector<HTMLElement>("[data-footer] .footer-row");
    expect(row?.dataset.position).toBe("right");
    // The row is drawn right to left, so the document order is the reverse of what the user sees.
    expect(shownIds(container).reverse()).toEqual([
      "download",
      "upload",
      "tavoStatus",
      "connection",
      "volume",
      "clock",
    ]);
    expect(container.querySelectorAll(".footer-separator")).toHaveLength(5);
  });

  it.each(["left", "center"] as const)("keeps the order for the position %s", (position) => {
    writeFooterPosition(position);
    const { container } = render(() => <Footer />);
    expect(container.querySelector<HTMLElement>(".footer-row")?.dataset.position).toBe(position);
    expect(shownIds(container)).toEqual(["download", "upload", "tavoStatus", "connection", "volume", "clock"]);
  });

  it("leaves an empty bar when every widget is off", () => {
    writeFooterWidgetVisibility(Object.fromEntries(footerWidgetIds.map((id) => [id, false])));
    const { container } = render(() => <Footer />);
    expect(container.querySelector("[data-footer]")).not.toBeNull();
    expect(shownIds(container)).toEqual([]);
    expect(container.querySelectorAll(".footer-separator")).toHaveLength(0);
  });

  it("shows every widget when all are on", () => {
    writeFooterWidgetVisibility(allOn);
    writeFooterPosition("left");
    const { container } = render(() => <Footer />);
    expect(shownIds(container)).toEqual([...footerWidgetIds]);
    expect(container.querySelectorAll(".footer-separator")).toHaveLength(footerWidgetIds.length - 1);
  });

  it.each([
    [0, "volume0"],
    [24, "volume1"],
    [25, "volume2"],
    [75, "volume3"],
  ])("shows volume %i with the %s icon", (level, icon) => {
    writeVolume(level);
    const { container } = render(() => <Footer />);
    const volume = widget(container, "volume");
    expect(volume.innerHTML).toContain(`img/${icon}.svg`);
    expect(volume.textContent).toBe(`${level}%`);
  });

  it("reads three networks with 0, 4 and 2 peers as 2 / 3 and 6 peers", () => {
    setPeerCounts({ a: 0, b: 4, c: 2 });
    const { container } = render(() => <Footer />);
    expect(widget(container, "tavoStatus").textContent).toBe("2 / 36");
  });

  it("shows a RAM report of 2 GiB of 8 GiB as sizes and a quarter-full bar", () => {
    writeFooterWidgetVisibility({ ram: true });
    setRamInfo({ used: 2 * 1024 ** 3, total: 8 * 1024 ** 3 });
    const { container } = render(() => <Footer />);
    const text = widget(container, "ram").textContent ?? "";
    expect(text).toContain("2.00 GB / 8.00 GB");
    expect(text).toContain("25.00%");
  });

  it("shows the fixed link values: three warning bars and 70%", () => {
    const { container } = render(() => <Footer />);
    const link = widget(container, "connection");
    const bars = [...link.querySelectorAll<HTMLElement>(".footer-wifi span")].map((bar) => bar.style.background);
    expect(bars.filter((color) => color.includes("--color-warning"))).toHaveLength(3);
    expect(link.textContent).toBe("70%");
  });
});
