import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startApp, saveScreenshot, type AppFixture } from "./harness/app-fixture";
import { isLoopbackURL } from "./harness/browser";
import { text } from "./harness/lang";
import { choose, press, shellView, waitForMainMenu } from "./harness/ui-driver";

let app: AppFixture;

beforeAll(async () => {
  app = await startApp({ viewport: { width: 1300, height: 800 } });
});

afterAll(async () => {
  await app?.close();
});

const selectedCard = () => app.page.locator(".library-card.selected").getAttribute("data-library-card");
const selectedVariantButton = () =>
  app.page.evaluate(() => {
    const button = document.querySelector("[data-product-page] .button.selected");
    const row = button?.closest("[data-variant]")?.getAttribute("data-variant");
    return row ? `${row}:${button?.textContent?.trim()}` : undefined;
  });

async function openVideoGrid(): Promise<void> {
  await choose(app.page, text("en", "library.title"));
  await choose(app.page, "Video");
  await app.page.waitForSelector(".library-card.selected");
}

describe("online library", () => {
  beforeEach(async () => {
    await app.page.reload();
    await waitForMainMenu(app.page);
  });

  it("lays out 5 columns at 1300 px and moves through the grid by card position", async () => {
    const { page } = app;
    await openVideoGrid();
    expect(await selectedCard()).toBe("1");
    await saveScreenshot(page, "library-grid");
    const firstRowTops = await page.evaluate(() => {
      const cards = [...document.querySelectorAll<HTMLElement>("[data-library-card]")];
      return cards.filter((card) => card.offsetTop === cards[0]?.offsetTop).length;
    });
    expect(firstRowTops).toBe(5);
    await press(page, "ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight");
    expect(await selectedCard()).toBe("5");
    await press(page, "ArrowRight");
    expect(await selectedCard()).toBe("5");
    await press(page, "ArrowDown");
    expect(await selectedCard()).toBe("10");
    await press(page, "Home");
    expect(await selectedCard()).toBe("5");
    await press(page, "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "PageDown");
    expect(await selectedCard()).toBe("51");
    await press(page, "End");
    expect(await selectedCard()).toBe("196");
  });

  it("shows plain placeholders when the image service cannot be reached, and sends nothing off loopback", async () => {
    const { page, browser } = app;
    await openVideoGrid();
    await page.waitForFunction(() =>
      [...document.querySelectorAll<HTMLElement>("[data-library-card]")].every(
        (card) => card.dataset.image === "failed",
      ),
    );
    const backgrounds = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>("[data-library-card]")]
        .slice(0, 3)
        .map((card) => getComputedStyle(card).backgroundImage),
    );
    expect(backgrounds).toEqual(["none", "none", "none"]);
    expect(browser.blocked.length).toBeGreaterThan(0);
    expect(browser.blocked.every((url) => !isLoopbackURL(url) && new URL(url).pathname.startsWith("/seed/"))).toBe(
      true,
    );
  });

  it("opens a product page in place of the grid and comes back to the same card", async () => {
    const { page } = app;
    await openVideoGrid();
    await press(page, "ArrowDown", "ArrowRight", "Enter");
    await page.waitForSelector("[data-product-page='7']");
    expect((await shellView(page)).trail).toEqual([
      text("en", "common.home"),
      text("en", "library.title"),
      "Video",
      "Item 7",
    ]);
    await press(page, "ArrowDown");
    expect(await selectedVariantButton()).toBe(`1:${text("en", "library.product.download")}`);
    await press(page, "ArrowRight");
    expect(await selectedVariantButton()).toBe(`1:${text("en", "library.product.play")}`);
    await press(page, "End");
    expect(await selectedVariantButton()).toBe(`6:${text("en", "library.product.play")}`);
    await press(page, "Escape");
    await page.waitForSelector("[data-product-page]", { state: "detached" });
    expect(await selectedCard()).toBe("7");
    expect((await shellView(page)).trail).toEqual([text("en", "common.home"), text("en", "library.title"), "Video"]);
    await press(page, "Escape");
    const view = await shellView(page);
    expect(view.title).toBe(text("en", "library.title"));
    expect(view.highlighted).toBe("Video");
  });
});
