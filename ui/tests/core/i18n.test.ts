import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createRoot, createEffect } from "solid-js";
import { api } from "../../core/backend-api";
import {
  applyStoredLanguage,
  currentLanguage,
  findLanguage,
  initLanguage,
  languageFlagPath,
  languages,
  selectLanguage,
  setLanguage,
  translate,
  translateNow,
  translations,
} from "../../core/i18n";
import { browserLanguageId } from "../../core/i18n/languages";
import { lookup, setTranslations } from "../../core/i18n/translate";
import { languageFile } from "./support/english";

// Serves the real language files, counting the requests.
function serveLanguageFiles(missing: string[] = []) {
  const fetched: string[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string) => {
      fetched.push(url);
      const id = /\/langs\/(\w+)\.json$/.exec(url)?.[1] ?? "";
      if (missing.includes(id) || !findLanguage(id)) return new Response("missing", { status: 404 });
      return new Response(JSON.stringify(languageFile(id)));
    }),
  );
  return fetched;
}

beforeEach(() => setTranslations({}));
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("lookup", () => {
  const english = languageFile("en");
  it.each([
    ["settings.tavoNetwork.confirmDelete", { name: "Lab" }, 'Are you sure you want to delete network "Lab"?'],
    ["settings.tavoNetwork.confirmDelete", undefined, 'Are you sure you want to delete network "{name}"?'],
    ["settings.tavoNetwork.confirmDelete", { other: "x" }, 'Are you sure you want to delete network "{name}"?'],
    ["settings.tavoNetwork.confirmDelete", { name: null }, 'Are you sure you want to delete network "{name}"?'],
    ["settings.tavoNetwork.confirmDelete", { name: 0 }, 'Are you sure you want to delete network "0"?'],
    ["settings.tavoNetwork", undefined, "{settings.tavoNetwork}"],
    ["peers.nothing.here", undefined, "{peers.nothing.here}"],
    ["common.reconnected.deeper", undefined, "{common.reconnected.deeper}"],
    ["toString", undefined, "{toString}"],
  ])("%s with %j", (key, params, text) => {
    expect(lookup(english, key, params)).toBe(text);
  });

  it("yields keys in braces while no dictionary is loaded", () => {
    expect(translateNow("peers.title")).toBe("{peers.title}");
  });
});

describe("language choice", () => {
  it.each([
    ["cs-CZ", "cs"],
    ["cs", "cs"],
    ["de-DE", "en"],
    ["en-GB", "en"],
    [undefined, "en"],
    ["", "en"],
  ])("browser language %j starts in %s", (preferred, id) => {
    expect(browserLanguageId(preferred)).toBe(id);
  });

  it("lists English and Czech with their flags", () => {
    expect(languages.map((l) => [l.id, l.label, l.nativeLabel, l.flag])).toEqual([
      ["en", "English", "English", "gb"],
      ["cs", "Czech", "Čeština", "cz"],
    ]);
    expect(languageFlagPath("cs")).toBe("/flags/cz.svg");
    expect(languageFlagPath("en")).toBe("/flags/gb.svg");
    expect(languageFlagPath("xx")).toBe("/flags/xx.svg");
    expect(findLanguage("fr")).toBeUndefined();
  });

  it("starts in the browser's language and loads its file relative to the page", async () => {
    const fetched = serveLanguageFiles();
    await initLanguage("cs-CZ");
    expect(currentLanguage()).toBe("cs");
    expect(fetched.at(-1)).toMatch(/\/langs\/cs\.json$/);
    expect(translateNow("exit.title")).toBe(lookup(languageFile("cs"), "exit.title"));
  });

  it("ignores a stored language that does not ship", async () => {
    serveLanguageFiles();
    await selectLanguage("en");
    expect(applyStoredLanguage("fr")).toBeUndefined();
    expect(applyStoredLanguage(7)).toBeUndefined();
    expect(currentLanguage()).toBe("en");
    await applyStoredLanguage("cs");
    expect(currentLanguage()).toBe("cs");
  });

  it("uses the cached dictionary when switching back", async () => {
    const fetched = serveLanguageFiles();
    await selectLanguage("en");
    await selectLanguage("cs");
    const count = fetched.length;
    await selectLanguage("en");
    await selectLanguage("cs");
    expect(fetched).toHaveLength(count);
    expect(translateNow("peers.title")).toBe(lookup(languageFile("cs"), "peers.title"));
  });

  it("applies only the dictionary of the language still current after quick switches", async () => {
    serveLanguageFiles();
    const first = selectLanguage("en");
    const second = selectLanguage("cs");
    await Promise.all([first, second]);
    expect(currentLanguage()).toBe("cs");
    expect(translations()).toEqual(languageFile("cs"));
  });

  it("logs a file that cannot be loaded, shows keys and tries again on the next switch", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    let available = false;
    const fetched: string[] = [];
    vi.stubGlobal(
      "fetch",
      vi.fn(async (url: string) => {
        fetched.push(url);
        return available ? new Response(JSON.stringify(languageFile("cs"))) : new Response("", { status: 404 });
      }),
    );
    await selectLanguage("xy");
    expect(translateNow("peers.title")).toBe("{peers.title}");
    expect(log).toHaveBeenCalledWith("Failed to load language xy:", expect.any(Error));
    available = true;
    await selectLanguage("xy");
    expect(fetched).toHaveLength(2);
    expect(translateNow("peers.title")).toBe(lookup(languageFile("cs"), "peers.title"));
  });

  it("rebuilds whatever was built with translate when the language changes", async () => {
    serveLanguageFiles();
    await selectLanguage("en");
    const seen: string[] = [];
    const dispose = createRoot((dispose) => {
      createEffect(() => seen.push(translate("exit.title")));
      return dispose;
    });
    await selectLanguage("cs");
    dispose();
    expect(seen).toEqual([lookup(languageFile("en"), "exit.title"), lookup(languageFile("cs"), "exit.title")]);
  });
});

describe("setLanguage", () => {
  it("switches and saves the choice", async () => {
    serveLanguageFiles();
    const call = vi.spyOn(api.client, "call").mockResolvedValue(null);
    await setLanguage("cs");
    expect(currentLanguage()).toBe("cs");
    expect(call).toHaveBeenCalledWith("settings.set", { path: "language", value: "cs" });
  });

  it("stays switched when saving fails, and logs it", async () => {
    serveLanguageFiles();
    await selectLanguage("cs");
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.spyOn(api.client, "call").mockRejectedValue(new Error("WebSocket disconnected"));
    await setLanguage("en");
    expect(currentLanguage()).toBe("en");
    expect(translateNow("peers.title")).toBe(lookup(languageFile("en"), "peers.title"));
    expect(log).toHaveBeenCalledWith("[Language] Error saving:", expect.any(Error));
  });
});
