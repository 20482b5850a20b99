import { cleanup, render } from "@solidjs/testing-library";
import { createSignal, Show } from "solid-js";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  dismissToast,
  notifications,
  showToast,
} from "../../core/notifications";
import { NotificationList } from "../../framework/widgets/notification-list";
import { Table } from "../../framework/widgets/table";
import { TableCell } from "../../framework/widgets/table-cell";
import { TableHeader } from "../../framework/widgets/table-header";
import { TableRow } from "../../framework/widgets/table-row";

afterEach(() => {
  cleanup();
  notifications().forEach((t) => dismissToast(t.id));
});

function setWindowWidth(px: number): void {
  Object.defineProperty(window, "innerWidth", {
    value: px,
    configurable: true,
  });
  window.dispatchEvent(new Event("resize"));
}

describe("Table", () => {
  const table = () =>
    render(() => (
      <Table columns="auto 1fr 30vh" columnsMobile="1fr auto">
        <TableHeader>
          <TableCell desktopOnly>#</TableCell>
          <TableCell>Name</TableCell>
          <TableCell align="right">Size</TableCell>
        </TableHeader>
        <TableRow dimmed>
          <TableCell desktopOnly>1</TableCell>
          <TableCell wrap>a</TableCell>
          <TableCell align="right">1 KB</TableCell>
        </TableRow>
      </Table>
    ));

  it.each<[number, string, number]>([
    [1200, "auto 1fr 30vh", 3],
    [1199, "1fr auto", 2],
  ])(
    "at %i px wide uses %s and shows %i cells per line",
    (width, template, cells) => {
      setWindowWidth(width);
      const { container } = table();
      for (const line of container.querySelectorAll<HTMLElement>(
        ".table-header, .table-row",
      )) {
        expect(line.style.gridTemplateColumns).toBe(template);
        expect(line.querySelectorAll(".table-cell")).toHaveLength(cells);
      }
    },
  );

  it("follows the window while shown; marks dimmed rows and wrapping cells", () => {
    setWindowWidth(1600);
    const { container } = table();
    setWindowWidth(800);
    const row = container.querySelector(".table-row") as HTMLElement;
    expect(row.style.gridTemplateColumns).toBe("1fr auto");
    expect(row.classList.contains("dimmed")).toBe(true);
    expect(row.querySelector(".table-cell.wrap")?.textContent).toBe("a");
  });
});

describe("NotificationList", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("shows nothing without toasts, then the toasts oldest first", () => {
    const { container } = render(() => <NotificationList />);
    expect(container.querySelector(".notification-list")).toBeNull();
    showToast("first");
    showToast("second", "error");
    const toasts = [...container.querySelectorAll(".toast")];
    expect(toasts.map((t) => t.textContent)).toEqual(["first", "second"]);
    expect(toasts.map((t) => t.classList.contains("error"))).toEqual([
      false,
      true,
    ]);
  });

  it("a click on the cross closes that toast", () => {
    const { container } = render(() => <NotificationList />);
    showToast("stay");
    showToast("go");
    container.querySelectorAll<HTMLButtonElement>(".toast-close")[1]?.click();
    expect(notifications().map((t) => t.text)).toEqual(["stay"]);
  });

  it("sits 2vh above the bottom, or above the footer while it is shown", async () => {
    const [footer, setFooter] = createSignal(false);
    const { container } = render(() => (
      <>
        <NotificationList />
        <Show when={footer()}>
          <div
            data-footer
            ref={(el) =>
              (el.getBoundingClientRect = () => ({ height: 64 }) as DOMRect)
            }
          />
        </Show>
      </>
    ));
    showToast("hello");
    const list = () =>
      container.querySelector(".notification-list") as HTMLElement;
    expect(list().style.bottom).toBe("2vh");
    setFooter(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(list().style.bottom).toBe("calc(64px + 2vh)");
    setFooter(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(list().style.bottom).toBe("2vh");
  });
});
