import { afterEach, describe, expect, it, vi } from "vitest";
import { insideShell, invokeHost, listenHost } from "../../core/host-bridge";

afterEach(() => {
  delete window.HostBridge;
});

describe("host bridge", () => {
  it("says plainly that host commands and events need the native shell", async () => {
    expect(insideShell()).toBe(false);
    await expect(invokeHost("app_quit")).rejects.toThrow("host command app_quit needs the native shell");
    await expect(listenHost("backend-stdout", () => undefined)).rejects.toThrow("needs the native shell");
  });

  it("sends commands and hands event payloads to the handler", async () => {
    let deliver: ((event: { payload: unknown }) => void) | undefined;
    const invoke = vi.fn(async () => null);
    window.HostBridge = {
      invoke,
      listen: async (_name, handler) => {
        deliver = handler as typeof deliver;
      },
    };
    expect(insideShell()).toBe(true);
    await expect(invokeHost("app_fullscreen")).resolves.toBeNull();
    expect(invoke).toHaveBeenCalledWith("app_fullscreen");
    const lines: string[] = [];
    await listenHost<string>("backend-stderr", (line) => lines.push(line));
    deliver?.({ payload: "\u001b[31mfailed\u001b[0m" });
    expect(lines).toEqual(["\u001b[31mfailed\u001b[0m"]);
  });
});
