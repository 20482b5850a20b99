import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  waitFor,
  makeTree,
  startShell,
  findWindows,
  geometry,
  closeWindow,
  engineGone,
  neutralState,
  run,
} from "../harness.mjs";

// Without an engine beside the shell the installed tree's resource directory is searched; without
// one anywhere the shell ends with the start-up message. A broken window-state file is logged and
// ignored; a saved position on a monitor that is gone is not applied, its size still is.
async function engineLookup(display) {
  const tree = makeTree(0o755);
  const resources = path.join(tree.root, "lib/quorvane");
  fs.mkdirSync(resources, { recursive: true });
  const aside = path.join(tree.root, "engine-aside");
  fs.renameSync(tree.engine, aside);
  tree.writeState("{ not json");

  const missing = startShell(tree, display, []);
  assert.notEqual(await missing.exit(), 0);
  assert.match(missing.output, /^Failed to spawn backend: No such file or directory$/m);
  assert.match(missing.output, /Window state .*\.window-state\.json ignored/);

  fs.renameSync(aside, path.join(resources, "tavo-backend"));
  const offscreen = {
    ...neutralState,
    width: 640,
    height: 480,
    x: 5000,
    y: 100,
  };
  tree.writeState(JSON.stringify({ main: offscreen }));
  const shell = startShell(tree, display, []);
  const engine = await waitFor("the engine from the resource directory", () => tree.record("engine.json"));
  assert.equal(fs.readlinkSync(`/proc/${engine.pid}/cwd`), process.cwd());
  const [mainId] = await waitFor("the main window", () => findWindows(display, "^quorvane$"));
  await waitFor("the saved size", () => {
    const g = geometry(display, mainId);
    return g.width === 640 && g.height === 480 && g.x < 1920;
  });
  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const state = tree.readState();
  assert.deepEqual([state.main.width, state.main.height], [640, 480]);
  assert.ok(state.main.x < 1920);
}

await run(engineLookup);
