import type { Page } from "playwright-core";

/** What the main page shows: the menu title, the highlighted entry and the breadcrumb trail. */
export interface ShellView {
  title: string | undefined;
  highlighted: string | undefined;
  labels: string[];
  trail: string[];
}

export async function shellView(page: Page): Promise<ShellView> {
  return page.evaluate(() => {
    const text = (el: Element | null) => el?.textContent?.trim() || undefined;
    const crumbText = (el: Element) =>
      el.textContent?.trim() || el.querySelector("[aria-label]")?.getAttribute("aria-label") || "";
    return {
      title: text(document.querySelector("[data-menu] .menu-title")),
      highlighted: text(document.querySelector("[data-menu] .button.selected")),
      labels: [...document.querySelectorAll("[data-menu] .button")].map((el) => el.textContent?.trim() ?? ""),
      trail: [...document.querySelectorAll("[data-breadcrumb] [data-crumb]")].map(crumbText),
    };
  });
}

export async function waitForMainPage(page: Page): Promise<void> {
  await page.waitForSelector("[data-main-page]");
}

/** Waits for the main page with an entry of its menu highlighted, ready for keys. */
export async function waitForMainMenu(page: Page): Promise<void> {
  await waitForMainPage(page);
  await page.waitForFunction(() => document.querySelector("[data-menu] .button.selected") !== null);
}

/** Presses keys one after another, letting the page settle after each. */
export async function press(page: Page, ...keys: string[]): Promise<void> {
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
}

/** Moves the highlight of the shown menu to the entry with that label and chooses it. */
export async function choose(page: Page, label: string): Promise<void> {
  const { labels, highlighted } = await shellView(page);
  const target = labels.indexOf(label);
  if (target < 0) throw new Error(`no entry "${label}" in [${labels.join(", ")}]`);
  const from = labels.indexOf(highlighted ?? "");
  const key = target > from ? "ArrowRight" : "ArrowLeft";
  for (let i = 0; i < Math.abs(target - from); i++) await press(page, key);
  await press(page, "Enter");
}
