import { readFileSync } from "node:fs";
import { resolve } from "node:path";

type Dictionary = { [key: string]: string | Dictionary };

/** The shipped text of a key, read from the same language files the page loads. */
export function text(language: "en" | "cs", key: string): string {
  const file = resolve(import.meta.dirname, `../../static/langs/${language}.json`);
  let node: string | Dictionary = JSON.parse(readFileSync(file, "utf8")) as Dictionary;
  for (const part of key.split(".")) {
    if (typeof node === "string" || !(part in node)) throw new Error(`no key ${key} in ${language}.json`);
    node = node[part] as string | Dictionary;
  }
  if (typeof node !== "string") throw new Error(`${key} is a section`);
  return node;
}
