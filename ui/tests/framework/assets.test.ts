import {
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { colourIcon, copyFlags, generateIcons } from "../../tools/gen-assets";

const uiDir = resolve(__dirname, "../..");
const SOURCE_DIRS = ["core", "framework", "screens", "static"];
const SOURCE_FILE = /\.(tsx?|html|css|json)$/;
// Any quoted or url() path ending in an image of ours: "/img/x.svg", "img/x.svg", "/flags/xx.svg".
const ASSET_PATH = /(?:^|["'`(\s])\/?((?:img|flags)\/[\w.-]+\.svg)/g;

function sourceFiles(dir: string): string[] {
  if (!existsSync(dir)) return [];
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory())
      return ["img", "flags", "langs"].includes(name) ? [] : sourceFiles(path);
    return SOURCE_FILE.test(name) ? [path] : [];
  });
}

function usedAssets(): Map<string, string> {
  const files = [
    ...SOURCE_DIRS.flatMap((d) => sourceFiles(join(uiDir, d))),
    join(uiDir, "main.tsx"),
  ];
  const used = new Map<string, string>();
  for (const file of files.filter(existsSync)) {
    for (const match of readFileSync(file, "utf8").matchAll(ASSET_PATH)) {
      if (match[1]) used.set(match[1], file.slice(uiDir.length + 1));
    }
  }
  return used;
}

let out: string;
beforeAll(() => {
  out = mkdtempSync(join(tmpdir(), "assets-"));
  const dirs = {
    uiDir,
    imgDir: join(out, "img"),
    flagsDir: join(out, "flags"),
  };
  generateIcons(dirs);
  copyFlags(dirs);
});
afterAll(() => rmSync(out, { recursive: true, force: true }));

describe("generated icons and flags", () => {
  it("every image path used in the UI sources has a file", () => {
    const used = usedAssets();
    expect(used.size).toBeGreaterThan(0);
    const missing = [...used].filter(
      ([path]) =>
        !existsSync(join(out, path)) &&
        !existsSync(join(uiDir, "static", path)),
    );
    expect(missing.map(([path, file]) => `${path} (used in ${file})`)).toEqual(
      [],
    );
  });

  it.each([
    "back",
    "cursor",
    "volume0",
    "volume3",
    "github",
    "ethernet",
    "caret-right",
    "cross",
  ])("img/%s.svg is a white-stroked SVG", (name) => {
    const svg = readFileSync(join(out, "img", `${name}.svg`), "utf8");
    expect(svg).toMatch(/<svg[\s\S]*<\/svg>/);
    expect(svg).not.toContain("currentColor");
  });

  it.each(["gb", "cz", "xx"])("flags/%s.svg is copied", (code) => {
    expect(readFileSync(join(out, "flags", `${code}.svg`), "utf8")).toContain(
      "<svg",
    );
  });

  it("colours an icon: the default white stroke, or the map entry's stroke and fill", () => {
    const svg =
      '<svg fill="none" stroke="currentColor"><path stroke="currentColor"/></svg>';
    expect(colourIcon(svg, "x")).toBe(
      '<svg fill="none" stroke="#fff"><path stroke="#fff"/></svg>',
    );
    expect(colourIcon(svg, { icon: "x", stroke: "#000", fill: "#fff" })).toBe(
      '<svg fill="#fff" stroke="#000"><path stroke="#000"/></svg>',
    );
    expect(
      colourIcon('<svg viewBox="0 0 24 24"/>', {
        icon: "x",
        viewBox: "2 2 22 22",
      }),
    ).toBe('<svg viewBox="2 2 22 22"/>');
  });
});
