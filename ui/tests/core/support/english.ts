import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import type { Dictionary } from "../../../core/i18n/translate";

export function languageFile(id: string): Dictionary {
  return JSON.parse(readFileSync(resolve(__dirname, `../../../static/langs/${id}.json`), "utf8")) as Dictionary;
}
