import { createSignal, untrack } from "solid-js";

export interface Dictionary {
  [key: string]: string | Dictionary;
}

export type TranslationParams = Record<string, string | number | boolean | null | undefined>;

const [translations, setDictionary] = createSignal<Dictionary>({});
export { translations };

let dictionaryApplied = false;
let markApplied: () => void = () => undefined;
const firstDictionary = new Promise<void>((resolve) => (markApplied = resolve));

export function setTranslations(dictionary: Dictionary): void {
  setDictionary(dictionary);
  dictionaryApplied = true;
  markApplied();
}

// Texts produced before the first language file has arrived would show as bare keys; such texts wait for it.
export function whenTranslated(use: () => void): void {
  if (dictionaryApplied) use();
  else void firstDictionary.then(use);
}

const placeholder = /\{([A-Za-z0-9_]+)\}/g;

export function lookup(dictionary: Dictionary, key: string, params?: TranslationParams): string {
  let node: string | Dictionary | undefined = dictionary;
  for (const segment of key.split(".")) {
    if (node === undefined || typeof node === "string") {
      node = undefined;
      break;
    }
    node = Object.hasOwn(node, segment) ? node[segment] : undefined;
  }
  if (typeof node !== "string") return `{${key}}`;
  if (!params) return node;
  return node.replace(placeholder, (whole, name: string) => {
    const value = Object.hasOwn(params, name) ? params[name] : undefined;
    return value === undefined || value === null ? whole : String(value);
  });
}

// Reactive: components that call it are rebuilt when the dictionary changes.
export function translate(key: string, params?: TranslationParams): string {
  return lookup(translations(), key, params);
}

// For code outside components (toasts, error messages, menu construction).
export function translateNow(key: string, params?: TranslationParams): string {
  return lookup(untrack(translations), key, params);
}
