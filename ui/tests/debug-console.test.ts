import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { connectConsole } from "../debug/connect";
import { makeConsoleView, type ConsoleView } from "../debug/console-view";

function page() {
  document.body.innerHTML = `<button id="autoscroll">Auto-scroll: ON</button><span id="status">Waiting for backend...</span><div id="output"></div>`;
  const element = (id: string) => document.getElementById(id) as HTMLElement;
  const output = element("output");
  let scrollHeight = 1000;
  Object.defineProperty(output, "scrollHeight", { get: () => scrollHeight });
  const view = makeConsoleView({
    output,
    status: element("status"),
    autoScrollButton: element("autoscroll"),
  });
  return {
    view,
    output,
    status: element("status"),
    button: element("autoscroll"),
    grow: (h: number) => (scrollHeight = h),
  };
}

describe("debug console view", () => {
  let p: ReturnType<typeof page>;
  beforeEach(() => {
    p = page();
  });

  it("appends one classed line per call and counts without a singular form", () => {
    p.view.append("\x1b[1;31mERROR\x1b[0m done", true);
    expect(p.status.textContent).toBe("1 lines");
    p.view.append("out", false);
    const lines = [...p.output.children];
    expect(lines.map((l) => l.className)).toEqual([
      "line-stderr",
      "line-stdout",
    ]);
    expect(lines[0]?.innerHTML).toBe(
      '<span style="color:#c50f1f;font-weight:bold">ERROR</span> done',
    );
    expect(p.status.textContent).toBe("2 lines");
  });

  it("shows markup in a line as text", () => {
    p.view.append("<b>x</b>", false);
    expect(p.output.querySelector("b")).toBeNull();
    expect(p.output.textContent).toBe("<b>x</b>");
  });

  it("clears the list and restarts the count without touching auto-scroll", () => {
    p.view.toggleAutoScroll();
    p.view.append("a", false);
    p.view.clear();
    expect(p.output.children.length).toBe(0);
    expect(p.status.textContent).toBe("Cleared");
    expect(p.button.textContent).toBe("Auto-scroll: OFF");
    p.view.append("b", false);
    expect(p.status.textContent).toBe("1 lines");
  });

  it("follows the end only while auto-scroll is on", () => {
    p.view.append("a", false);
    expect(p.output.scrollTop).toBe(1000);
    p.view.toggleAutoScroll();
    expect(p.button.textContent).toBe("Auto-scroll: OFF");
    p.output.scrollTop = 0;
    p.grow(2000);
    p.view.append("b", false);
    expect(p.output.scrollTop).toBe(0);
    p.view.toggleAutoScroll();
    expect(p.button.textContent).toBe("Auto-scroll: ON");
    p.view.append("c", false);
    expect(p.output.scrollTop).toBe(2000);
  });
});

describe("debug console connection", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("waits for the bridge, subscribes stdout before stderr, then reports connected", async () => {
    const subscribed: string[] = [];
    const handlers = new Map<string, (event: { payload: string }) => void>();
    const appended: Array<[string, boolean]> = [];
    let status = "";
    const view: ConsoleView = {
      append: (text, isError) => appended.push([text, isError]),
      clear: () => undefined,
      toggleAutoScroll: () => undefined,
      setStatus: (text) => (status = text),
    };
    const target = {} as Window;
    const connected = connectConsole(view, target);
    await vi.advanceTimersByTimeAsync(100);
    expect(status).toBe("");
    let releaseStdout = () => {};
    target.HostBridge = {
      invoke: () => Promise.resolve(null),
      listen: <T>(name: string, handler: (event: { payload: T }) => void) => {
        subscribed.push(name);
        handlers.set(
          name,
          handler as unknown as (event: { payload: string }) => void,
        );
        return name === "backend-stdout"
          ? new Promise<void>((resolve) => (releaseStdout = resolve))
          : Promise.resolve();
      },
    };
    await vi.advanceTimersByTimeAsync(10);
    expect(subscribed).toEqual(["backend-stdout"]);
    releaseStdout();
    await connected;
    expect(subscribed).toEqual(["backend-stdout", "backend-stderr"]);
    expect(status).toBe("Connected, waiting for output...");
    handlers.get("backend-stdout")?.({ payload: "o" });
    handlers.get("backend-stderr")?.({ payload: "e" });
    expect(appended).toEqual([
      ["o", false],
      ["e", true],
    ]);
  });
});
