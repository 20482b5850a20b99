import { defineConfig } from "vitest/config";

// End-to-end tests drive headless Chromium against the real engine; they run one file at a time
// because each file starts its own engine and browser.
export default defineConfig({
  test: {
    root: import.meta.dirname,
    environment: "node",
    include: ["**/*.test.ts"],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
