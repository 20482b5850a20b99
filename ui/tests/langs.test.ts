import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";
import { afterAll, describe, expect, it } from "vitest";
import { ApiError, errorMessage } from "../core/api-error";
import { errorMessageKeys, type ErrorCode } from "../core/error-codes";
import { languages } from "../core/i18n/languages";
import { lookup, setTranslations, type Dictionary } from "../core/i18n/translate";

const uiDir = dirname(dirname(fileURLToPath(import.meta.url)));
const langsDir = join(uiDir, "static", "langs");

const sections = [
  "common",
  "library",
  "peers",
  "localStorage",
  "downloads",
  "tavo",
  "settings",
  "fileBrowser",
  "help",
  "about",
  "exit",
  "splash",
];
const knownPlaceholders = new Set(["detail", "name", "count", "error", "seconds", "id", "networkID", "path", "size"]);

function readLanguageFile(id: string): string {
  return readFileSync(join(langsDir, `${id}.json`), "utf8");
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Every leaf under its dotted key, whatever its type, so that the checks below can see wrong leaves too.
function leaves(node: Record<string, unknown>, prefix = ""): Map<string, unknown> {
  const found = new Map<string, unknown>();
  for (const [name, value] of Object.entries(node)) {
    const key = prefix + name;
    if (isRecord(value)) for (const entry of leaves(value, `${key}.`)) found.set(...entry);
    else found.set(key, value);
  }
  return found;
}

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((match) => match[1] ?? "").sort();
}

// JSON.parse keeps the last of two equal keys without a word, so duplicates are looked for in the raw text.
function duplicateKeys(text: string): string[] {
  const duplicates: string[] = [];
  const frames: { path: string; keys: Set<string> }[] = [];
  let lastKey = "";
  for (const [token] of text.matchAll(/"(?:[^"\\]|\\.)*"\s*:|[{}]/g)) {
    const frame = frames.at(-1);
    if (token === "{")
      frames.push({
        path: frame ? `${frame.path}${lastKey}.` : "",
        keys: new Set(),
      });
    else if (token === "}") frames.pop();
    else if (frame) {
      lastKey = JSON.parse(token.slice(0, token.lastIndexOf(":"))) as string;
      if (frame.keys.has(lastKey)) duplicates.push(frame.path + lastKey);
      frame.keys.add(lastKey);
    }
  }
  return duplicates;
}

const files = new Map(languages.map((language) => [language.id, readLanguageFile(language.id)]));
const dictionaries = new Map([...files].map(([id, text]) => [id, JSON.parse(text) as Dictionary]));
const english = dictionaries.get("en") ?? {};
const englishLeaves = leaves(english);
const translatedLeaves = [...dictionaries].filter(([id]) => id !== "en").map(([id, d]) => [id, leaves(d)] as const);

describe("language files", () => {
  it("exist for exactly the languages the menu offers", () => {
    const shipped = readdirSync(langsDir)
      .filter((name) => name.endsWith(".json"))
      .map((name) => name.slice(0, -".json".length));
    expect(shipped.sort()).toEqual(languages.map((language) => language.id).sort());
  });

  it.each([...files.keys()])("%s has the twelve sections and no key twice", (id) => {
    expect(Object.keys(dictionaries.get(id) ?? {}).sort()).toEqual([...sections].sort());
    expect(duplicateKeys(files.get(id) ?? "")).toEqual([]);
  });

  it.each([...dictionaries.keys()])("%s holds only non-empty, trimmed texts with known placeholders", (id) => {
    const problems: string[] = [];
    for (const [key, value] of leaves(dictionaries.get(id) ?? {})) {
      if (typeof value !== "string") problems.push(`${key}: not a text`);
      else if (value.trim() === "") problems.push(`${key}: empty`);
      else if (value !== value.trim()) problems.push(`${key}: white space at an end`);
      else for (const name of placeholders(value)) if (!knownPlaceholders.has(name)) problems.push(`${key}: {${name}}`);
    }
    expect(problems).toEqual([]);
  });

  it.each(translatedLeaves)("%s has the keys of the English file, no more and no fewer", (_id, translated) => {
    expect([...translated.keys()].filter((key) => !englishLeaves.has(key))).toEqual([]);
    expect([...englishLeaves.keys()].filter((key) => !translated.has(key))).toEqual([]);
  });

  it.each(translatedLeaves)("%s keeps the placeholders and line structure of every English text", (_id, translated) => {
    const problems: string[] = [];
    for (const [key, original] of englishLeaves) {
      const text = translated.get(key);
      if (typeof original !== "string" || typeof text !== "string") continue;
      if (placeholders(text).join() !== placeholders(original).join()) problems.push(`${key}: placeholders`);
      if (text.split("\n").length !== original.split("\n").length) problems.push(`${key}: line breaks`);
      // The error rule drops ": {detail}" when there is no detail; a detail elsewhere stays in the sentence.
      if (/:\s*\{detail\}/.test(text) !== /:\s*\{detail\}/.test(original)) problems.push(`${key}: detail position`);
    }
    expect(problems).toEqual([]);
  });
});

describe("shipped English texts", () => {
  it.each([
    ["settings.tavoNetwork.confirmDelete", { name: "Lab" }, 'Are you sure you want to delete network "Lab"?'],
    ["settings.tavoNetwork.confirmDelete", undefined, 'Are you sure you want to delete network "{name}"?'],
    ["downloads.downloadError", { name: "x", error: "DISK_FULL" }, 'Download of TAVO "x" failed: DISK_FULL'],
    ["downloads.recoveryScheduled", { seconds: 3 }, "Automatic retry in 3s"],
    [
      "tavo.import.confirmOverwrite",
      { name: "Set", id: "abc" },
      "The following TAVO already exists:\n\nName: Set\nID: abc\n\nDo you want to overwrite it?",
    ],
    [
      "settings.tavoNetwork.confirmOverwrite",
      { name: "Lab", networkID: "n1" },
      "The following network already exists:\n\nName: Lab\nNetwork ID: n1\n\nDo you want to overwrite it?",
    ],
  ] as const)("%s with %o", (key, params, expected) => {
    expect(lookup(english, key, params)).toBe(expected);
  });
});

describe("engine errors in every language", () => {
  afterAll(() => setTranslations({}));

  const codes = Object.keys(errorMessageKeys) as ErrorCode[];

  function messagesIn(dictionary: Dictionary): Map<ErrorCode, { bare: string; detailed: string }> {
    setTranslations(dictionary);
    return new Map(
      codes.map((code) => [
        code,
        { bare: errorMessage(new ApiError(code)), detailed: errorMessage(new ApiError(code, "D-42")) },
      ]),
    );
  }

  // English decides where a detail belongs; every language must show it, and leave it out, the same way.
  it.each([...dictionaries.keys()])("%s gives every error code a sentence, with and without detail", (id) => {
    const reference = messagesIn(english);
    const problems: string[] = [];
    for (const [code, { bare, detailed }] of messagesIn(dictionaries.get(id) ?? {})) {
      const expected = reference.get(code);
      if (bare === code || bare.startsWith("{")) problems.push(`${code}: no text`);
      if (/[:\s]$/.test(bare)) problems.push(`${code}: "${bare}" ends in a dangling separator`);
      if (bare.includes("{detail}") !== expected?.bare.includes("{detail}")) problems.push(`${code}: "${bare}"`);
      if (detailed.includes("D-42") !== expected?.detailed.includes("D-42")) problems.push(`${code}: "${detailed}"`);
    }
    expect(problems).toEqual([]);
  });

  it("reads the sentences the product promises in English", () => {
    setTranslations(english);
    expect(errorMessage(new ApiError("NETWORK_PORT_IN_USE", "9090"))).toBe(
      "Failed to start TAVO network: port 9090 is likely already in use",
    );
    expect(errorMessage(new ApiError("TAVO_NOT_FOUND"))).toBe("TAVO not found");
    expect(errorMessage(new ApiError("PEER_BUSY", "x"))).toBe("Peer is busy, try again later");
  });
});

// Keys reach `translate` directly or through lookup tables, so every literal shaped like a key is checked.
const sectionPattern = sections.join("|");
const keyShape = new RegExp(`^(?:${sectionPattern})\\.[A-Za-z0-9][\\w.-]*$`);
const keyPrefixShape = new RegExp(`^(?:${sectionPattern})\\.(?:[\\w-]+\\.)*$`);
const engineOperations = /^settings\.(?:list|get|set|getDefaults|reset)$/;
const fileName = /\.(?:svg|png|jpe?g|json|css|tsx?|js|html|gz|gzip|tavos?|tavonets?)$/;
const skippedDirectories = new Set(["node_modules", "tests", "e2e", "static"]);

function sourceFiles(directory: string): string[] {
  return readdirSync(directory, { withFileTypes: true }).flatMap((entry) => {
    const path = join(directory, entry.name);
    if (entry.isDirectory())
      return skippedDirectories.has(entry.name) || entry.name.startsWith(".") ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts") ? [path] : [];
  });
}

function isTranslateCall(node: ts.Node): node is ts.CallExpression {
  if (!ts.isCallExpression(node)) return false;
  const callee = node.expression;
  const name = ts.isIdentifier(callee) ? callee.text : ts.isPropertyAccessExpression(callee) ? callee.name.text : "";
  return name === "translate" || name === "translateNow";
}

interface KeyUse {
  where: string;
  text: string;
  prefix: boolean;
}

function keyUses(path: string): KeyUse[] {
  const source = ts.createSourceFile(path, readFileSync(path, "utf8"), ts.ScriptTarget.Latest, true);
  const uses: KeyUse[] = [];
  const seen = new Set<ts.Node>();
  const record = (node: ts.Node, text: string, prefix: boolean) => {
    if (seen.has(node)) return;
    seen.add(node);
    const { line } = source.getLineAndCharacterOfPosition(node.getStart(source));
    uses.push({ where: `${relative(uiDir, path)}:${line + 1}`, text, prefix });
  };
  const visit = (node: ts.Node): void => {
    if (isTranslateCall(node)) {
      const first = node.arguments[0];
      if (first && ts.isStringLiteralLike(first)) record(first, first.text, false);
    }
    if (ts.isStringLiteralLike(node) && !engineOperations.test(node.text) && !fileName.test(node.text)) {
      if (keyPrefixShape.test(node.text)) record(node, node.text, true);
      else if (keyShape.test(node.text)) record(node, node.text, false);
    }
    if (ts.isTemplateExpression(node) && keyPrefixShape.test(node.head.text)) record(node, node.head.text, true);
    ts.forEachChild(node, visit);
  };
  visit(source);
  return uses;
}

describe("keys used by the UI", () => {
  const uses = sourceFiles(uiDir).flatMap(keyUses);

  it("finds the keys in the UI sources", () => {
    expect(uses.some((use) => use.text === "splash.connecting")).toBe(true);
  });

  it("all name a text of the English file, and every key prefix names a section", () => {
    const missing = uses
      .filter((use) =>
        use.prefix
          ? !isRecord(sectionAt(english, use.text.slice(0, -1)))
          : typeof englishLeaves.get(use.text) !== "string",
      )
      .map((use) => `${use.where} ${use.text}`);
    expect(missing).toEqual([]);
  });
});

function sectionAt(dictionary: Dictionary, path: string): unknown {
  let node: unknown = dictionary;
  for (const segment of path.split(".")) node = isRecord(node) ? node[segment] : undefined;
  return node;
}
