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
  close: () => Promise<void>;
}

/** Real engine + built UI served on loopback + headless Chromium with the page opened. */
export async function startApp(viewport?: { width: number; height: number }): Promise<AppFixture> {
  const engine = new EngineProcess();
  const server = await serveDirectory(uiDist());
  const browser = new TestBrowser();
  try {
    await engine.start();
    await browser.start(viewport);
    const page = await browser.openApp(server.url, engine.port);
    const close = async () => {
      await browser.close();
      await server.close();
      await engine.dispose();
    };
    return { engine, browser, page, close };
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
