import { createSignal, untrack } from "solid-js";
import { api } from "../backend-api";
import { browserLanguageId, defaultLanguageId, findLanguage } from "./languages";
import { loadDictionary } from "./loader";
import { setTranslations } from "./translate";

export { languages, findLanguage, languageFlagPath, type Language } from "./languages";
export { translate, translateNow, translations, type Dictionary, type TranslationParams } from "./translate";

const [currentLanguage, setCurrentLanguage] = createSignal(defaultLanguageId);
export { currentLanguage };

// Makes the language current and follows it with its dictionary. When the user switches again before a
// file arrives, only the dictionary of the language still current is applied.
export async function selectLanguage(id: string): Promise<void> {
  setCurrentLanguage(id);
  const dictionary = await loadDictionary(id);
  if (untrack(currentLanguage) === id) setTranslations(dictionary);
}

// The language stored in the settings replaces the current one only when it ships.
export function applyStoredLanguage(value: unknown): Promise<void> | undefined {
  if (typeof value !== "string" || !findLanguage(value)) return undefined;
  return selectLanguage(value);
}

export async function setLanguage(id: string): Promise<void> {
  const loaded = selectLanguage(id);
  try {
    await api.settings.set("language", id);
  } catch (error) {
    console.error("[Language] Error saving:", error);
  }
  await loaded;
}

export function initLanguage(preferred: string | undefined = globalThis.navigator?.language): Promise<void> {
  return selectLanguage(browserLanguageId(preferred));
}
