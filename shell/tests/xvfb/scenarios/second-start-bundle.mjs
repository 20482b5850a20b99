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
  placement,
  run,
} from "../harness.mjs";

// A second start from a bundle without the debug switch: the scrubbed environment, discarded
// output streams and the restored geometry.
async function secondStartFromBundle(display) {
  const tree = makeTree(0o700);
  const saved = {
    main: { ...neutralState, width: 800, height: 600, x: 100, y: 50 },
    debug: { ...neutralState, width: 700, height: 500, x: 10, y: 20, prev_x: 1, prev_y: 2 },
  };
  tree.writeState(JSON.stringify(saved));
  const originalPath = `/usr/local/bin:/usr/bin:/bin:${path.dirname(process.execPath)}`;
  const shell = startShell(tree, display, [], {
    APPIMAGE: path.join(tree.root, "Quorvane.AppImage"),
    APPIMAGE_ORIGINAL_PATH: originalPath,
    LD_LIBRARY_PATH: path.join(tree.root, "no-lib"),
    OWD: tree.root,
    ARGV0: "quorvane",
    GTK_DATA_PREFIX: path.join(tree.root, "no-gtk"),
  });

  const engine = await waitFor("the engine to start", () => tree.record("engine.json"));
  for (const name of ["APPIMAGE", "LD_LIBRARY_PATH", "OWD", "ARGV0", "GTK_DATA_PREFIX"])
    assert.equal(engine.env[name], undefined, `${name} reaches the engine`);
  assert.equal(engine.env.PATH, originalPath);
  assert.equal(engine.env.APPIMAGE_ORIGINAL_PATH, originalPath);
  assert.equal(fs.statSync(tree.engine).mode & 0o7777, 0o700);
  assert.equal(engine.stdout, "/dev/null");
  assert.equal(engine.stderr, "/dev/null");

  await waitFor("the page to connect", () => tree.record("connections.json"));
  const [mainId] = await waitFor("the main window", () => findWindows(display, "^quorvane$"));
  await waitFor("the restored geometry", () => {
    const g = geometry(display, mainId);
    return g.x === 100 && g.y === 50 && g.width === 800 && g.height === 600;
  });
  assert.deepEqual(findWindows(display, "Backend Debug Console"), []);

  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const state = tree.readState();
  assert.deepEqual(state.debug, saved.debug);
  assert.deepEqual(placement(state.main), { x: 100, y: 50, width: 800, height: 600 });
}

await run(secondStartFromBundle);
