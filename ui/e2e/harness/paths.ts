import { existsSync } from "node:fs";
import { resolve } from "node:path";

const repoRoot = resolve(import.meta.dirname, "../../..");

/** The engine under test: env TAVO_BACKEND, else the integration build. */
export function engineBinary(): string {
  const path = process.env.TAVO_BACKEND || resolve(repoRoot, "build/tavo-backend");
  if (!existsSync(path)) throw new Error(`tavo-backend not found at ${path} (set TAVO_BACKEND)`);
  return path;
}

/** The built UI: env QUORVANE_UI_DIST, else the integration build. */
export function uiDist(): string {
  const path = process.env.QUORVANE_UI_DIST || resolve(repoRoot, "build/ui");
  if (!existsSync(resolve(path, "index.html"))) throw new Error(`built UI not found at ${path} (set QUORVANE_UI_DIST)`);
  return path;
}

export const screenshotDir = resolve(repoRoot, "build/screenshots");
