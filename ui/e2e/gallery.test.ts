import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import type { AddressInfo } from "node:net";
import { join, resolve } from "node:path";
import type { BrowserContext, Page } from "playwright-core";
import {
  build,
  preview as vitePreview,
  type InlineConfig,
  type PreviewServer,
} from "vite";
import solid from "vite-plugin-solid";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { generateAssets } from "../tools/gen-assets";
import { TestBrowser } from "./harness/browser";
import { screenshotDir } from "./harness/paths";

const uiDir = resolve(import.meta.dirname, "..");
const staticDir = join(uiDir, "static");

let server: PreviewServer;
const cleanups: (() => void)[] = [];
let browser: TestBrowser;
let context: BrowserContext;
let baseURL: string;

// Bundled once and served as built: a dev server would load each module separately on every visit.
async function startGalleryServer(): Promise<PreviewServer> {
  const outDir = mkdtempSync(join(tmpdir(), "quorvane-gallery-"));
  const config: InlineConfig = {
    configFile: false,
    logLevel: "error",
    root: join(uiDir, "framework", "gallery"),
    base: "/",
    publicDir: staticDir,
    plugins: [solid()],
    define: {
      __BUILD_DATE__: JSON.stringify("gallery"),
      __BUILD_COMMIT__: JSON.stringify("gallery"),
    },
    build: {
      outDir,
      emptyOutDir: true,
      minify: false,
      reportCompressedSize: false,
    },
    preview: { host: "127.0.0.1", port: 0, strictPort: false },
  };
  await build(config);
  const preview = await vitePreview(config);
  cleanups.push(() => rmSync(outDir, { recursive: true, force: true }));
  return preview;
}

interface Visit {
  page: Page;
  failures: string[];
}

async function visit(
  query: string,
  viewport: { width: number; height: number },
): Promise<Visit> {
  const page = await context.newPage();
  await page.setViewportSize(viewport);
  const failures: string[] = [];
  page.on("pageerror", (error) =>
    failures.push(`page error: ${error.message}`),
  );
  page.on("response", (response) => {
    if (response.status() >= 400)
      failures.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(`${baseURL}${query}`);
  await page.waitForSelector(".toast");
  await page.evaluate(() => document.fonts.ready);
  // The toasts slide in: take the picture once every finite animation has ended.
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getTiming().iterations !== Infinity)
        .map((a) => a.finished),
    ),
  );
  return { page, failures };
}

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({
    path: join(screenshotDir, `${name}.png`),
    fullPage: true,
  });
}

beforeAll(async () => {
  browser = new TestBrowser();
  generateAssets({
    uiDir,
    imgDir: join(staticDir, "img"),
    flagsDir: join(staticDir, "flags"),
  });
  [server, context] = await Promise.all([
    startGalleryServer(),
    browser.start(),
  ]);
  baseURL = `http://127.0.0.1:${(server.httpServer?.address() as AddressInfo).port}/`;
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  cleanups.forEach((cleanup) => cleanup());
});

describe("widget gallery", () => {
  it("renders every widget with its images and fonts, without errors", async () => {
    const { page, failures } = await visit("", { width: 1600, height: 900 });
    await screenshot(page, "gallery");
    expect(failures).toEqual([]);
    expect(
      await page.evaluate(() => document.fonts.check('16px "Ubuntu"')),
    ).toBe(true);
    const selectedTab = await page
      .locator(".button-group.horizontal .button.selected")
      .textContent();
    expect(selectedTab).toBe("Networks");
    // The carousel centres the selected entry in its strip.
    const offCentre = await page.evaluate(() => {
      const centre = (el: Element | null) => {
        const box = el?.getBoundingClientRect();
        return box ? box.left + box.width / 2 : Number.NaN;
      };
      return (
        centre(
          document.querySelector(".button-group.horizontal .button.selected"),
        ) - centre(document.querySelector(".button-group.horizontal"))
      );
    });
    expect(Math.abs(offCentre)).toBeLessThan(2);
    // The cursor is never the system pointer.
    expect(
      await page.evaluate(() => getComputedStyle(document.body).cursor),
    ).toBe("none");
    await page.close();
  });

  it.each(["confirm", "input"])(
    "shows the %s dialog over the page",
    async (which) => {
      const { page, failures } = await visit(`?dialog=${which}`, {
        width: 1100,
        height: 800,
      });
      await screenshot(page, `gallery-${which}`);
      expect(failures).toEqual([]);
      expect(await page.locator(".dialog .button.selected").count()).toBe(
        which === "confirm" ? 1 : 0,
      );
      await page.close();
    },
  );
});
