import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { TestBrowser } from "./browser";
import { EngineProcess } from "./engine-process";
import { screenshotDir, uiDist } from "./paths";
import { serveDirectory } from "./static-server";

export interface AppFixture {
  engine: EngineProcess;
  browser: TestBrowser;
  page: Page;
  /** Opens the UI once more in a page of its own; `beforeLoad` runs before the page's scripts. */
  openPage: (beforeLoad?: () => void) => Promise<Page>;
  close: () => Promise<void>;
}

export interface AppOptions {
  viewport?: { width: number; height: number };
  /** Open the page before the engine runs, so that it starts on the splash. */
  pageFirst?: boolean;
}

/** Real engine + built UI served on loopback + headless Chromium with the page opened. */
export async function startApp(options: AppOptions = {}): Promise<AppFixture> {
  const engine = new EngineProcess();
  const server = await serveDirectory(uiDist());
  const browser = new TestBrowser();
  try {
    await engine.reservePort();
    if (!options.pageFirst) await engine.start();
    await browser.start(options.viewport);
    const page = await browser.openApp(server.url, engine.port);
    const openPage = async (beforeLoad?: () => void) => {
      const fresh = await browser.openApp("about:blank", engine.port, true);
      if (beforeLoad) await fresh.addInitScript(beforeLoad);
      await fresh.goto(server.url);
      return fresh;
    };
    const close = async () => {
      await browser.close();
      await server.close();
      await engine.dispose();
    };
    return { engine, browser, page, openPage, close };
  } catch (error) {
    await browser.close();
    await server.close();
    await engine.dispose();
    throw error;
  }
}

export async function saveScreenshot(page: Page, name: string): Promise<void> {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}
