import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type BrowserContext, type Page } from "playwright-core";

const chromiumArgs = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export function isLoopbackURL(url: string): boolean {
  const { protocol, hostname } = new URL(url);
  if (protocol === "data:" || protocol === "blob:") return true;
  return hostname === "localhost" || hostname === "[::1]" || /^127(\.\d{1,3}){3}$/.test(hostname);
}

/** Headless Chromium on a fresh profile; every request that would leave loopback is refused. */
export class TestBrowser {
  readonly blocked: string[] = [];
  private readonly profile = mkdtempSync(join(tmpdir(), "quorvane-chromium-"));
  private context: BrowserContext | undefined;

  async start(viewport = { width: 1300, height: 800 }): Promise<BrowserContext> {
    const context = await chromium.launchPersistentContext(this.profile, {
      executablePath: "/usr/bin/chromium",
      headless: true,
      args: chromiumArgs,
      viewport,
    });
    await context.route("**/*", (route) => {
      const url = route.request().url();
      if (isLoopbackURL(url)) return route.continue();
      this.blocked.push(url);
      return route.abort("blockedbyclient");
    });
    this.context = context;
    return context;
  }

  /** Opens the UI as the shell does: the engine port is set before the page's scripts run. */
  async openApp(uiURL: string, enginePort: number, inNewPage = false): Promise<Page> {
    if (!this.context) throw new Error("browser not started");
    const existing = inNewPage ? undefined : this.context.pages()[0];
    const page = existing ?? (await this.context.newPage());
    await page.addInitScript((port) => {
      window.__BACKEND_PORT__ = port;
    }, enginePort);
    await page.goto(uiURL);
    return page;
  }

  async close(): Promise<void> {
    await this.context?.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}
