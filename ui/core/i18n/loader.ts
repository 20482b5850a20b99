import type { Dictionary } from "./translate";

const cache = new Map<string, Dictionary>();

function languageFileUrl(id: string): string {
  return new URL(`langs/${encodeURIComponent(id)}.json`, document.baseURI).href;
}

function isDictionary(value: unknown): value is Dictionary {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

async function fetchDictionary(id: string): Promise<Dictionary> {
  const response = await fetch(languageFileUrl(id));
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  const parsed: unknown = await response.json();
  if (!isDictionary(parsed)) throw new Error("not a dictionary");
  return parsed;
}

// A failed load yields an empty dictionary that is not cached, so the next switch to the language tries again.
export async function loadDictionary(id: string): Promise<Dictionary> {
  const cached = cache.get(id);
  if (cached) return cached;
  try {
    const dictionary = await fetchDictionary(id);
    cache.set(id, dictionary);
    return dictionary;
  } catch (error) {
    console.error(`Failed to load language ${id}:`, error);
    return {};
  }
}
