// Builds static/img/*.svg from lucide-static (through icons.map.json) and static/flags/*.svg from flag-icons.
// Run from the ui/ folder: `npm run gen-assets` (also run by the prebuild and pretest scripts).
import {
  copyFileSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  writeFileSync,
} from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

/**
 * One icon: the lucide icon name, optional colours replacing the icon's `currentColor`, and an optional
 * viewBox (the cursor's puts the arrow tip at the image's top-left corner, where the pointer is).
 */
export type IconSpec =
  string | { icon: string; stroke?: string; fill?: string; viewBox?: string };

export type IconMap = Record<string, IconSpec>;

export interface AssetDirs {
  /** The ui/ folder (holds node_modules and tools/icons.map.json). */
  uiDir: string;
  imgDir: string;
  flagsDir: string;
}

// Icons are white so that an image shown untinted reads on the dark page; tinted ones only use the alpha.
const DEFAULT_STROKE = "#fff";

export function readIconMap(uiDir: string): IconMap {
  return JSON.parse(
    readFileSync(join(uiDir, "tools", "icons.map.json"), "utf8"),
  ) as IconMap;
}

export function colourIcon(svg: string, spec: IconSpec): string {
  const stroke =
    typeof spec === "string" ? DEFAULT_STROKE : (spec.stroke ?? DEFAULT_STROKE);
  const fill = typeof spec === "string" ? undefined : spec.fill;
  const viewBox = typeof spec === "string" ? undefined : spec.viewBox;
  let out = svg.replace(/stroke="currentColor"/g, `stroke="${stroke}"`);
  if (fill) out = out.replace(/fill="none"/, `fill="${fill}"`);
  if (viewBox) out = out.replace(/viewBox="[^"]*"/, `viewBox="${viewBox}"`);
  return out;
}

function lucideName(spec: IconSpec): string {
  return typeof spec === "string" ? spec : spec.icon;
}

export function generateIcons(dirs: AssetDirs): string[] {
  const map = readIconMap(dirs.uiDir);
  const source = join(dirs.uiDir, "node_modules", "lucide-static", "icons");
  mkdirSync(dirs.imgDir, { recursive: true });
  return Object.entries(map).map(([name, spec]) => {
    const svg = readFileSync(join(source, `${lucideName(spec)}.svg`), "utf8");
    writeFileSync(join(dirs.imgDir, `${name}.svg`), colourIcon(svg, spec));
    return name;
  });
}

export function copyFlags(dirs: AssetDirs): string[] {
  const source = join(dirs.uiDir, "node_modules", "flag-icons", "flags", "4x3");
  mkdirSync(dirs.flagsDir, { recursive: true });
  const flags = readdirSync(source).filter((f) => f.endsWith(".svg"));
  for (const flag of flags)
    copyFileSync(join(source, flag), join(dirs.flagsDir, flag));
  return flags;
}

export function generateAssets(dirs: AssetDirs): void {
  const icons = generateIcons(dirs);
  const flags = copyFlags(dirs);
  console.log(`gen-assets: ${icons.length} icons, ${flags.length} flags`);
}

function isMain(): boolean {
  const entry = process.argv[1];
  return (
    entry !== undefined &&
    import.meta.url === pathToFileURL(resolve(entry)).href
  );
}

if (isMain()) {
  const uiDir = process.cwd();
  generateAssets({
    uiDir,
    imgDir: join(uiDir, "static", "img"),
    flagsDir: join(uiDir, "static", "flags"),
  });
}
