import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { footerWidgetIds } from "../core/settings/footer-widgets";
import { startApp, saveScreenshot, type AppFixture } from "./harness/app-fixture";
import { engineCall } from "./harness/engine-rpc";
import { text } from "./harness/lang";
import { choose, press, shellView, waitForMainMenu } from "./harness/ui-driver";

let app: AppFixture;

beforeAll(async () => {
  app = await startApp();
});

afterAll(async () => {
  await app?.close();
});

const selectedButton = () => app.page.locator(".button.selected").textContent();
const selectedHelpRow = () => app.page.locator("[data-help] .table-row.selected").first().textContent();

/** From the main menu: Exit, quit, Yes; the exit splash then says the application is exiting. */
async function confirmQuit(page: Page): Promise<void> {
  await press(page, "Escape");
  await choose(page, text("en", "exit.quitApplication.title"));
  await press(page, "ArrowLeft", "Enter");
  const splash = page.locator("[data-exit-splash]");
  await splash.waitFor();
  expect(await splash.textContent()).toContain(text("en", "exit.quitApplication.exiting"));
}

describe("help, about, footer and exit", () => {
  beforeEach(async () => {
    await app.page.reload();
    await waitForMainMenu(app.page);
  });

  it("scrolls the help rows and leaves from any of them with Back", async () => {
    const { page } = app;
    await choose(page, text("en", "help.title"));
    await page.waitForSelector("[data-help]");
    expect(await selectedButton()).toBe(text("en", "common.back"));
    await press(page, "End");
    expect(await selectedButton()).toBe(text("en", "common.back"));
    await press(page, "ArrowDown");
    expect(await selectedHelpRow()).toContain("↑ ↓ ← →");
    await press(page, "End");
    expect(await selectedHelpRow()).toContain("START + Y");
    await press(page, "Escape");
    expect((await shellView(page)).highlighted).toBe(text("en", "help.title"));
  });

  it("opens About with OK selected and walks up to the links", async () => {
    const { page } = app;
    await choose(page, text("en", "about.title"));
    await page.waitForSelector("[data-about]");
    const about = (await page.locator("[data-about]").textContent()) ?? "";
    expect(about).toContain("0.0.1");
    expect(about).toMatch(/\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} UTC/);
    expect(await selectedButton()).toBe(text("en", "common.ok"));
    await press(page, "ArrowUp");
    expect(await selectedButton()).toBe(text("en", "about.officialWebsite"));
    await press(page, "ArrowUp");
    expect(await selectedButton()).toBe(text("en", "about.githubPage"));
    await press(page, "ArrowDown", "ArrowDown", "Enter");
    await page.waitForSelector("[data-about]", { state: "detached" });
    expect((await shellView(page)).highlighted).toBe(text("en", "about.title"));
  });

  it("shows every footer widget when all are switched on", async () => {
    const { page, engine } = app;
    const allOn = Object.fromEntries(footerWidgetIds.map((id) => [id, true]));
    await engineCall(engine.port, "settings.set", { path: "ui.footerWidgets", value: allOn });
    await page.reload();
    await page.waitForFunction(
      (count) => document.querySelectorAll("[data-footer-widget]").length === count,
      footerWidgetIds.length,
    );
    await page.waitForFunction(
      () => !document.querySelector("[data-footer-widget='ram']")?.textContent?.includes("0 B / 0 B"),
    );
    await saveScreenshot(page, "footer-all-widgets");
    await engineCall(engine.port, "settings.set", { path: "ui.footerWidgets", value: {} });
  });

  it("toggles the page fullscreen from the header without Escape also going Back", async () => {
    const { page } = app;
    await choose(page, text("en", "settings.title"));
    await press(page, "ArrowUp", "ArrowUp", "ArrowRight");
    expect(await page.locator("[data-header] .button.selected").count()).toBe(1);
    await press(page, "Enter");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await press(page, "Escape");
    await page.evaluate(() => document.exitFullscreen().catch(() => undefined));
    await page.waitForFunction(() => document.fullscreenElement === null);
    await press(page, "Escape");
    expect((await shellView(page)).title).toBe(text("en", "settings.title"));
    // Leaving fullscreen keeps Escape from acting for a 200 ms grace; no event marks its end.
    await page.waitForTimeout(250);
    await press(page, "Escape");
    expect((await shellView(page)).title).toBe("Quorvane");
  });

  it("returns to the Exit menu with Restart highlighted when quitting is declined", async () => {
    const { page } = app;
    await press(page, "Escape");
    await choose(page, text("en", "exit.quitApplication.title"));
    await page.waitForSelector(".confirm-dialog-message");
    expect(await selectedButton()).toBe(text("en", "common.no"));
    await press(page, "Enter");
    const view = await shellView(page);
    expect(view.title).toBe(text("en", "exit.title"));
    expect(view.highlighted).toBe(text("en", "exit.restart.title"));
  });

  // Quit rather than restart: should the page wrongly ask the engine, the engine only stops.
  it("inside the shell shows the exit splash at once and sends the host command after the melody", async () => {
    const page = await app.openPage(() => {
      const record = { invoked: [] as { name: string; at: number }[], splashAt: 0 };
      Object.assign(window, { record });
      window.HostBridge = {
        invoke: (name: string) => {
          record.invoked.push({ name, at: performance.now() });
          return Promise.resolve(null);
        },
        listen: () => Promise.resolve(),
      };
      new MutationObserver(() => {
        if (!record.splashAt && document.querySelector("[data-exit-splash]")) record.splashAt = performance.now();
      }).observe(document, { childList: true, subtree: true });
    });
    try {
      await waitForMainMenu(page);
      await confirmQuit(page);
      type Record = { invoked: { name: string; at: number }[]; splashAt: number };
      const read = () => page.evaluate(() => (window as unknown as { record: Record }).record);
      await page.waitForFunction(() => (window as unknown as { record: Record }).record.invoked.length > 0);
      const record = await read();
      expect(record.invoked.map((call) => call.name)).toEqual(["app_quit"]);
      expect(record.invoked[0]!.at - record.splashAt).toBeGreaterThanOrEqual(700);
    } finally {
      await page.close();
    }
  });

  it("shows the exit splash and asks the engine to quit when quitting is confirmed outside the shell", async () => {
    const { page, engine } = app;
    await confirmQuit(page);
    expect(await engine.waitForExit()).toBe(0);
    expect(await page.locator("[data-exit-splash]").count()).toBe(1);
  });
});
