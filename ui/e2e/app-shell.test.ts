import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startApp, saveScreenshot, type AppFixture } from "./harness/app-fixture";
import { engineCall } from "./harness/engine-rpc";
import { text } from "./harness/lang";
import { choose, press, shellView, waitForMainMenu, waitForMainPage } from "./harness/ui-driver";

let app: AppFixture;

beforeAll(async () => {
  app = await startApp({ pageFirst: true });
});

afterAll(async () => {
  await app?.close();
});

async function settingOnEngine(path: string): Promise<unknown> {
  return engineCall(app.engine.port, "settings.get", { path });
}

describe("application shell against the real engine", () => {
  beforeEach(async (context) => {
    if (context.task.name.startsWith("starts on the splash")) return;
    await engineCall(app.engine.port, "settings.set", { path: "language", value: "en" });
    await app.page.reload();
    await waitForMainMenu(app.page);
  });

  it("starts on the splash with the engine address, then shows the main menu once the engine answers", async () => {
    const { page, engine } = app;
    const splash = page.locator("[data-splash]");
    await splash.waitFor();
    expect(await splash.textContent()).toContain(`ws://localhost:${engine.port}`);
    expect(await page.title()).toBe("Quorvane");
    await engine.start();
    await waitForMainPage(page);
    expect(await splash.count()).toBe(0);
    await page.waitForFunction(() => document.querySelector("[data-menu] .button.selected") !== null);
    const view = await shellView(page);
    expect(view.title).toBe("Quorvane");
    expect(view.highlighted).toBe(text("en", "library.title"));
    expect(view.trail).toEqual([text("en", "common.home")]);
    await saveScreenshot(page, "main-menu");
  });

  it("opens Exit with Restart highlighted on Back at the root, and returns with Exit highlighted", async () => {
    const { page } = app;
    await press(page, "Escape");
    let view = await shellView(page);
    expect(view.title).toBe(text("en", "exit.title"));
    expect(view.highlighted).toBe(text("en", "exit.restart.title"));
    expect(view.trail).toEqual([text("en", "common.home"), text("en", "exit.title")]);
    await press(page, "Backspace");
    view = await shellView(page);
    expect(view.title).toBe("Quorvane");
    expect(view.highlighted).toBe(text("en", "exit.title"));
  });

  it("saves 24 hour from Settings › Time › Time format and returns with Time format highlighted", async () => {
    const { page } = app;
    await engineCall(app.engine.port, "settings.set", { path: "ui.timeFormat24h", value: false });
    await page.reload();
    await waitForMainPage(page);
    await choose(page, text("en", "settings.title"));
    await choose(page, text("en", "settings.time.label"));
    await choose(page, text("en", "settings.time.format"));
    expect((await shellView(page)).highlighted).toBe(text("en", "settings.time.12hour"));
    await choose(page, text("en", "settings.time.24hour"));
    const view = await shellView(page);
    expect(view.title).toBe(text("en", "settings.time.label"));
    expect(view.highlighted).toBe(text("en", "settings.time.format"));
    await expect.poll(() => settingOnEngine("ui.timeFormat24h")).toBe(true);
    await press(page, "Enter");
    expect((await shellView(page)).highlighted).toBe(text("en", "settings.time.24hour"));
    // An option without an icon of its own shows the check mark while it is the current value.
    expect(await page.locator("[data-menu] .button.selected").innerHTML()).toContain("/img/check.svg");
    expect(await page.locator("[data-menu] .button:not(.selected)").first().innerHTML()).not.toContain("check.svg");
  });

  it("relabels the menu, the title and the trail when switching to Čeština", async () => {
    const { page } = app;
    await choose(page, text("en", "settings.title"));
    await choose(page, text("en", "settings.language"));
    await choose(page, "Čeština");
    await page.waitForFunction(
      (title) => document.querySelector("[data-menu] .menu-title")?.textContent === title,
      text("cs", "settings.title"),
    );
    const view = await shellView(page);
    expect(view.highlighted).toBe(text("cs", "settings.language"));
    expect(view.trail).toEqual([text("cs", "common.home"), text("cs", "settings.title")]);
    expect(view.labels).toContain(text("cs", "settings.time.label"));
    await expect.poll(() => settingOnEngine("language")).toBe("cs");
  });

  it("steps back through the breadcrumb, which offers nothing to choose at the root", async () => {
    const { page } = app;
    const selectedCrumb = () => page.locator("[data-breadcrumb] .crumb.selected").count();
    await press(page, "ArrowUp");
    expect(await selectedCrumb()).toBe(0);
    await press(page, "Enter", "ArrowDown");
    expect((await shellView(page)).title).toBe("Quorvane");
    await choose(page, text("en", "settings.title"));
    await choose(page, text("en", "settings.time.label"));
    await choose(page, text("en", "settings.time.format"));
    await press(page, "ArrowUp");
    expect(await page.locator("[data-breadcrumb] .crumb.selected").textContent()).toBe(
      text("en", "settings.time.label"),
    );
    await press(page, "ArrowLeft", "ArrowLeft", "Enter");
    await page.waitForFunction(() => document.querySelector("[data-menu] .menu-title")?.textContent === "Quorvane");
    expect((await shellView(page)).highlighted).toBe(text("en", "settings.title"));
  });

  it("shows the splash when the engine dies and returns to the same menu place when it is back", async () => {
    const { page, engine } = app;
    await choose(page, text("en", "settings.title"));
    await choose(page, text("en", "settings.time.label"));
    await engine.kill();
    const splash = page.locator("[data-splash]");
    await splash.waitFor();
    expect(await splash.textContent()).toContain(`ws://localhost:${engine.port}`);
    await engine.start();
    await waitForMainMenu(page);
    const view = await shellView(page);
    expect(view.title).toBe(text("en", "settings.time.label"));
    expect(view.trail).toEqual([
      text("en", "common.home"),
      text("en", "settings.title"),
      text("en", "settings.time.label"),
    ]);
  });
});
