export interface Language {
  id: string;
  label: string;
  nativeLabel: string;
  flag: string;
}

// Menu order.
export const languages: readonly Language[] = [
  { id: "en", label: "English", nativeLabel: "English", flag: "gb" },
  { id: "cs", label: "Czech", nativeLabel: "Čeština", flag: "cz" },
];

export const defaultLanguageId = "en";

export function findLanguage(id: string): Language | undefined {
  return languages.find((language) => language.id === id);
}

export function languageFlagPath(id: string): string {
  return `/flags/${findLanguage(id)?.flag ?? id}.svg`;
}

// "cs-CZ" → "cs" when Czech ships; anything unknown falls back to English.
export function browserLanguageId(preferred: string | undefined): string {
  const base = (preferred ?? "").split("-")[0] ?? "";
  return findLanguage(base) ? base : defaultLanguageId;
}
