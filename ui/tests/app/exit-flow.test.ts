import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../core/backend-api";
import { menuNavigator, showConfirmDialog } from "../../framework/app/navigation";
import { confirmExit, exiting } from "../../screens/settings/exit/exit-flow";
import { engineDouble } from "./engine-double";

let finishMelody: () => void = () => undefined;
vi.mock("../../framework/sound/play-sound", () => ({
  playSound: () => new Promise<void>((resolve) => (finishMelody = resolve)),
}));

afterEach(() => {
  delete window.HostBridge;
  vi.restoreAllMocks();
});

// The exiting state lasts for the life of the page, so the cases run in this order on one page.
describe("exit flow", () => {
  it("inside the shell shows the exit splash at once and sends the host command after the melody", async () => {
    const invoke = vi.fn(() => Promise.resolve(null));
    window.HostBridge = { invoke, listen: () => Promise.resolve() };
    const engine = engineDouble(api);
    showConfirmDialog("restart");
    const done = confirmExit();
    expect(exiting()).toBe("restart");
    expect(menuNavigator.confirmDialog()).toEqual({ visible: false });
    await Promise.resolve();
    expect(invoke).not.toHaveBeenCalled();
    finishMelody();
    await done;
    expect(invoke).toHaveBeenCalledWith("app_restart");
    expect(engine.sent).toEqual([]);
  });

  it("outside the shell asks the engine, logs when it cannot, and keeps the first exit", async () => {
    const engine = engineDouble(api, {}, ["shutdown"]);
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    showConfirmDialog("shutdown");
    const done = confirmExit();
    finishMelody();
    await done;
    expect(engine.sent).toEqual([["shutdown", {}]]);
    expect(errors).toHaveBeenCalledWith("[App] Action 'shutdown' is supported in native application only");
    expect(exiting()).toBe("restart");
  });

  it("does nothing without a confirmation on screen", async () => {
    const engine = engineDouble(api);
    await confirmExit();
    expect(engine.sent).toEqual([]);
  });
});
