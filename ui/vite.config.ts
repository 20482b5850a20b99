import { defineConfig, type Plugin } from "vite";
import solid from "vite-plugin-solid";
import { execSync } from "node:child_process";
import { resolve } from "node:path";
import { cpSync, readdirSync } from "node:fs";

const staticDir = resolve(import.meta.dirname, "static");
const defaultOutDir = resolve(import.meta.dirname, "../build/ui");

// Files under static/ are served as they are; only the HTML pages go through the bundler.
function copyStatic(): Plugin {
  let outDir = "";
  return {
    name: "copy-static",
    apply: "build",
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    closeBundle() {
      for (const entry of readdirSync(staticDir)) {
        if (!entry.endsWith(".html")) cpSync(resolve(staticDir, entry), resolve(outDir, entry), { recursive: true });
      }
    },
  };
}

function gitCommit(): string {
  try {
    return execSync("git rev-parse --short HEAD", { stdio: ["ignore", "pipe", "ignore"] })
      .toString()
      .trim();
  } catch {
    return "unknown";
  }
}

export default defineConfig({
  root: staticDir,
  publicDir: false,
  base: "./",
  plugins: [solid(), copyStatic()],
  server: { fs: { allow: [import.meta.dirname] } },
  define: {
    __BUILD_DATE__: JSON.stringify(new Date().toISOString()),
    __BUILD_COMMIT__: JSON.stringify(gitCommit()),
  },
  build: {
    outDir: defaultOutDir,
    emptyOutDir: true,
    rollupOptions: {
      input: {
        index: resolve(staticDir, "index.html"),
        debug: resolve(staticDir, "debug.html"),
      },
    },
  },
  test: {
    root: import.meta.dirname,
    environment: "jsdom",
    include: ["tests/**/*.test.{ts,tsx}"],
  },
});
