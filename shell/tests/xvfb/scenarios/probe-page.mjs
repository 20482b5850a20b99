import assert from "node:assert/strict";
import {
  waitFor,
  makeTree,
  startShell,
  engineGone,
  connectToPage,
  fakeSystemPrograms,
  probePagesShell,
  run,
} from "../harness.mjs";

// The page side of the host bridge, driven from a probe page: host commands and their answers, the
// port script after a reload, requests to the asset scheme, and the device restart job.
async function probePage(display) {
  const tree = makeTree(0o755, probePagesShell);
  const fakeBin = fakeSystemPrograms(tree);
  const shell = startShell(tree, display, [], {
    PATH: `${fakeBin}:${process.env.PATH}`,
  });
  const engine = await waitFor("the engine to start", () => tree.record("engine.json"));
  const port = Number(engine.args[3]);
  const page = await connectToPage(port);
  assert.deepEqual((await page.receive()).hello, {
    port,
    bridge: "object",
    href: "quorvane://localhost/index.html",
  });

  // The probe page also reports engine output events; without the debug switch there are none, so
  // every message that arrives is the answer to the request just sent.
  assert.deepEqual(await page.invoke("app_fullscreen"), {
    id: 1,
    result: null,
  });
  assert.deepEqual(await page.invoke("app_fullscreen"), {
    id: 2,
    result: null,
  });
  assert.deepEqual(await page.invoke("app_quitt"), {
    id: 3,
    error: "Command app_quitt not found",
  });
  assert.deepEqual(await page.invoke(""), {
    id: 4,
    error: "Command  not found",
  });

  // A reload runs the port script again.
  page.send({ reload: true });
  assert.deepEqual((await page.receive()).hello, {
    port,
    bridge: "object",
    href: "quorvane://localhost/index.html",
  });

  // Requests of the page to its own origin, through the asset scheme and its fallbacks.
  const index = { status: 200, type: "text/html", title: "host bridge probe" };
  const debug = {
    status: 200,
    type: "text/html",
    title: "debug console probe",
  };
  const requests = [
    ["/", index],
    ["./index.html?x=1#top", index],
    ["/debug", debug],
    ["/debug/", debug],
    ["/settings/network", index],
    ["/langs/en.json", { status: 200, type: "application/json", title: '{ "probe": "en" }' }],
  ];
  for (const [i, [request, expected]] of requests.entries()) {
    page.send({ id: 100 + i, fetch: request });
    assert.deepEqual(await page.receive(), { id: 100 + i, ...expected }, request);
  }

  page.send({ id: 5, invoke: "app_restart" });
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const job = await waitFor("the restart job", () => tree.record("systemctl.json"));
  assert.deepEqual(job.args, ["reboot"]);
  assert.deepEqual(job.jobLine, [
    "-c",
    `tail --pid=${shell.pid} -f /dev/null 2>/dev/null; systemctl reboot 2>/dev/null || shutdown -r now 2>/dev/null || sudo shutdown -r now`,
    "",
  ]);
  assert.deepEqual([job.shellAlive, job.engineAlive, job.stateSaved], [false, false, true]);
  assert.equal(tree.record("shutdown.json"), null);
}

await run(probePage);
