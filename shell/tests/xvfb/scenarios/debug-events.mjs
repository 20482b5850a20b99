import assert from "node:assert/strict";
import { waitFor, makeTree, startShell, engineGone, connectToPage, probePagesShell, run } from "../harness.mjs";

// The engine's output lines as both pages receive them: CR LF, empty and unterminated lines, colour
// sequences untouched, invalid UTF-8 replaced.
async function debugEvents(display) {
  const tree = makeTree(0o755, probePagesShell);
  const shell = startShell(tree, display, ["--debug"]);
  const engine = await waitFor("the engine to start", () => tree.record("engine.json"));
  const page = await connectToPage(Number(engine.args[3]));
  const seen = { main: [], debug: [], ready: null };
  const enough = () => seen.ready && seen.debug.length >= 8 && seen.main.length >= 8;
  const collect = async (until) => {
    while (!until()) {
      const message = await page.receive();
      if (message.mainPage) seen.main.push(message.mainPage);
      if (message.debugPage?.ready) seen.ready = message.debugPage.ready;
      else if (message.debugPage) seen.debug.push(message.debugPage);
    }
  };
  await collect(enough);
  assert.deepEqual(seen.ready, { port: "undefined", secret: "undefined" });

  process.kill(engine.pid, "SIGUSR1");
  const last = {
    name: "backend-stdout",
    payload: "\x1b[34mlast line without newline",
  };
  const has = (list) => list.some((e) => e.name === last.name && e.payload === last.payload);
  await collect(() => has(seen.debug) && has(seen.main));

  const expected = {
    "backend-stdout": ["\x1b[32mgreen over crlf", "", last.payload],
    "backend-stderr": ["\x1b[1;31mERROR\x1b[0m done", "bad \ufffd byte"],
  };
  for (const events of [seen.main, seen.debug]) {
    for (const { name, payload } of events)
      assert.ok(expected[name].includes(payload), JSON.stringify({ name, payload }));
    const stdout = events.filter((e) => e.name === "backend-stdout").map((e) => e.payload);
    for (let i = 0; i + 1 < stdout.length - 1; i += 2)
      assert.deepEqual(stdout.slice(i, i + 2), expected["backend-stdout"].slice(0, 2));
  }

  // Quitting with both windows open closes both, saves both and kills the engine.
  page.send({ invoke: "app_quit" });
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const state = tree.readState();
  assert.deepEqual(Object.keys(state).sort(), ["debug", "main"]);
  assert.deepEqual([state.debug.width, state.debug.height, state.debug.visible], [900, 600, true]);
}

await run(debugEvents);
