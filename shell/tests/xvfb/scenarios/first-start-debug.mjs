import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  waitFor,
  makeTree,
  startShell,
  findWindows,
  geometry,
  shot,
  closeWindow,
  engineGone,
  stateMembers,
  placement,
  artifactDir,
  run,
} from "../harness.mjs";

// First start with the debug switch: the engine's arguments, streams and secret, the page's
// connection, first-start geometry, coloured output in the real debug console, and the state file
// written when the last window closes.
async function firstStartInDebugMode(display) {
  const tree = makeTree(0o644);
  const shell = startShell(tree, display, ["unrelated", "--debug"]);

  const engine = await waitFor("the engine to start", () => tree.record("engine.json"));
  const port = Number(engine.args[3]);
  assert.ok(Number.isInteger(port) && port > 0 && port < 65536);
  assert.deepEqual(engine.args, ["--datadir", tree.dataDir, "--port", String(port)]);
  assert.ok(fs.statSync(tree.dataDir).isDirectory());
  assert.equal(fs.statSync(tree.engine).mode & 0o7777, 0o755);
  assert.equal(engine.stdin, "/dev/null");
  assert.match(engine.stdout, /^pipe:/);
  assert.match(engine.stderr, /^pipe:/);
  const secret = engine.env.QUORVANE_ENGINE_SECRET;
  assert.match(secret, /^[0-9a-f]{64}$/);

  // The page knows the port and presents the secret.
  const connections = await waitFor("the page to connect", () => tree.record("connections.json"));
  assert.deepEqual(connections[0], {
    protocol: secret,
    origin: "quorvane://localhost",
  });

  const [mainId] = await waitFor("the main window", () => findWindows(display, "^quorvane$"));
  const [debugId] = await waitFor("the debug window", () => findWindows(display, "^quorvane - Backend Debug Console$"));
  assert.deepEqual(geometry(display, mainId), {
    x: 240,
    y: 135,
    width: 1440,
    height: 810,
  });

  // Bold red ERROR, the rest of the stderr line in the stderr colour, the green stdout line.
  const debugPng = path.join(artifactDir, "debug-window.png");
  await waitFor("coloured output in the debug console", () => {
    const seen = shot(display, debugId, debugPng, ["#c50f1f", "#f48771", "#13a10e"]);
    return Object.values(seen).every((count) => count > 0);
  });
  process.kill(engine.pid, "SIGUSR1");
  await waitFor("the unterminated last line", () => shot(display, debugId, debugPng, ["#0037da"])["#0037da"] > 0);

  closeWindow(display, debugId);
  await waitFor("the debug window to close", () => findWindows(display, "Backend Debug Console").length === 0);
  assert.equal(engineGone(engine.pid), false, "closing one of two windows keeps the engine");
  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid), "the engine was killed at exit");
  assert.ok(!shell.output.includes(secret), "the secret never reaches a log");

  const state = tree.readState();
  assert.deepEqual(Object.keys(state).sort(), ["debug", "main"]);
  for (const entry of Object.values(state)) assert.deepEqual(Object.keys(entry), stateMembers);
  assert.deepEqual(placement(state.main), { x: 240, y: 135, width: 1440, height: 810 });
  assert.equal(state.debug.width, 900);
  assert.equal(state.debug.height, 600);
}

await run(firstStartInDebugMode);
