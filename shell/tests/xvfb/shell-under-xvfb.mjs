// Runs the real shell on a private Xvfb display beside a fixture engine and checks what a user
// and the engine would see. Usage:
//   node shell-under-xvfb.mjs <scenario> <quorvane> <quorvane with probe pages> <x11_probe>
//        <ws module dir> <artifact dir>
import { spawn, execFileSync } from "node:child_process";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const [
  scenario,
  shellBinary,
  probePagesShell,
  probeBinary,
  wsModule,
  artifactDir,
] = process.argv.slice(2);
const { WebSocket } = createRequire(import.meta.url)(wsModule);
const here = path.dirname(fileURLToPath(import.meta.url));
const children = [];
const trees = [];

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, probe, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await delay(50);
  }
}

function startXvfb() {
  const xvfb = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
    {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    },
  );
  children.push(xvfb);
  return new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    xvfb.on("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
}

// A copy of the shell with the fixture engine beside it, a home and XDG directories of its own.
function makeTree(engineMode, shell = shellBinary) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "quorvane-xvfb-"));
  for (const dir of ["bin", "home", "data", "config", "records", "runtime"])
    fs.mkdirSync(path.join(root, dir));
  fs.copyFileSync(shell, path.join(root, "bin/quorvane"));
  const engine = path.join(root, "bin/tavo-backend");
  const fixture = fs.readFileSync(
    path.join(here, "fixture-engine.cjs"),
    "utf8",
  );
  fs.writeFileSync(engine, `#!${process.execPath}\n${fixture}`);
  fs.chmodSync(engine, engineMode);
  const tree = {
    root,
    engine,
    dataDir: path.join(root, "data/org.maltrevo.quorvane"),
    stateFile: path.join(
      root,
      "config/org.maltrevo.quorvane/.window-state.json",
    ),
    record: (name) => {
      try {
        return JSON.parse(
          fs.readFileSync(path.join(root, "records", name), "utf8"),
        );
      } catch {
        return null;
      }
    },
  };
  trees.push(tree);
  return tree;
}

function startShell(tree, display, args, extraEnv = {}) {
  const env = {
    PATH: process.env.PATH,
    DISPLAY: display,
    HOME: path.join(tree.root, "home"),
    XDG_DATA_HOME: path.join(tree.root, "data"),
    XDG_CONFIG_HOME: path.join(tree.root, "config"),
    XDG_RUNTIME_DIR: path.join(tree.root, "runtime"),
    NO_AT_BRIDGE: "1",
    FIXTURE_DIR: path.join(tree.root, "records"),
    FIXTURE_WS: wsModule,
    ...extraEnv,
  };
  const shell = spawn(path.join(tree.root, "bin/quorvane"), args, {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  children.push(shell);
  shell.output = "";
  shell.stdout.on("data", (d) => (shell.output += d));
  shell.stderr.on("data", (d) => (shell.output += d));
  const ended = new Promise((resolve) =>
    shell.on("exit", (code) => resolve(code)),
  );
  // The exit status; a shell that does not end within 10 s of being asked fails the test.
  shell.exit = () => {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(
        () => reject(new Error("the shell did not exit")),
        10000,
      );
    });
    return Promise.race([ended, late]).finally(() => clearTimeout(timer));
  };
  return shell;
}

const x = (display, ...args) =>
  execFileSync(args[0], args.slice(1), {
    env: { ...process.env, DISPLAY: display },
    encoding: "utf8",
  });

function findWindows(display, titlePattern) {
  try {
    return x(
      display,
      "xdotool",
      "search",
      "--onlyvisible",
      "--name",
      titlePattern,
    )
      .trim()
      .split("\n")
      .filter(Boolean);
  } catch {
    return [];
  }
}

function geometry(display, id) {
  const fields = Object.fromEntries(
    x(display, "xdotool", "getwindowgeometry", "--shell", id)
      .trim()
      .split("\n")
      .map((line) => line.split("=")),
  );
  return {
    x: Number(fields.X),
    y: Number(fields.Y),
    width: Number(fields.WIDTH),
    height: Number(fields.HEIGHT),
  };
}

function shot(display, id, file, colours) {
  return JSON.parse(x(display, probeBinary, "shot", id, file, ...colours));
}

const closeWindow = (display, id) => x(display, probeBinary, "close", id);

function engineGone(pid) {
  try {
    process.kill(pid, 0);
    return false;
  } catch (error) {
    return error.code === "ESRCH";
  }
}

const neutralState = {
  width: 0,
  height: 0,
  x: 0,
  y: 0,
  prev_x: 0,
  prev_y: 0,
  maximized: false,
  visible: true,
  decorated: true,
  fullscreen: false,
};
const stateMembers = [
  "width",
  "height",
  "x",
  "y",
  "prev_x",
  "prev_y",
  "maximized",
  "visible",
  "decorated",
  "fullscreen",
];

async function firstStartInDebugMode(display) {
  const tree = makeTree(0o644);
  const shell = startShell(tree, display, ["unrelated", "--debug"]);

  const engine = await waitFor("the engine to start", () =>
    tree.record("engine.json"),
  );
  const port = Number(engine.args[3]);
  assert.ok(Number.isInteger(port) && port > 0 && port < 65536);
  assert.deepEqual(engine.args, [
    "--datadir",
    tree.dataDir,
    "--port",
    String(port),
  ]);
  assert.ok(fs.statSync(tree.dataDir).isDirectory());
  assert.equal(fs.statSync(tree.engine).mode & 0o7777, 0o755);
  assert.equal(engine.stdin, "/dev/null");
  assert.match(engine.stdout, /^pipe:/);
  assert.match(engine.stderr, /^pipe:/);
  const secret = engine.env.QUORVANE_ENGINE_SECRET;
  assert.match(secret, /^[0-9a-f]{64}$/);

  // The page knows the port and presents the secret.
  const connections = await waitFor("the page to connect", () =>
    tree.record("connections.json"),
  );
  assert.deepEqual(connections[0], {
    protocol: secret,
    origin: "quorvane://localhost",
  });

  const [mainId] = await waitFor("the main window", () =>
    findWindows(display, "^quorvane$"),
  );
  const [debugId] = await waitFor("the debug window", () =>
    findWindows(display, "^quorvane - Backend Debug Console$"),
  );
  assert.deepEqual(geometry(display, mainId), {
    x: 240,
    y: 135,
    width: 1440,
    height: 810,
  });

  // Bold red ERROR, the rest of the stderr line in the stderr colour, the green stdout line.
  const debugPng = path.join(artifactDir, "debug-window.png");
  await waitFor("coloured output in the debug console", () => {
    const seen = shot(display, debugId, debugPng, [
      "#c50f1f",
      "#f48771",
      "#13a10e",
    ]);
    return Object.values(seen).every((count) => count > 0);
  });
  process.kill(engine.pid, "SIGUSR1");
  await waitFor(
    "the unterminated last line",
    () => shot(display, debugId, debugPng, ["#0037da"])["#0037da"] > 0,
  );

  closeWindow(display, debugId);
  await waitFor(
    "the debug window to close",
    () => findWindows(display, "Backend Debug Console").length === 0,
  );
  assert.equal(
    engineGone(engine.pid),
    false,
    "closing one of two windows keeps the engine",
  );
  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid), "the engine was killed at exit");
  assert.ok(!shell.output.includes(secret), "the secret never reaches a log");

  const state = JSON.parse(fs.readFileSync(tree.stateFile, "utf8"));
  assert.deepEqual(Object.keys(state).sort(), ["debug", "main"]);
  for (const entry of Object.values(state))
    assert.deepEqual(Object.keys(entry), stateMembers);
  assert.deepEqual(
    {
      x: state.main.x,
      y: state.main.y,
      width: state.main.width,
      height: state.main.height,
    },
    { x: 240, y: 135, width: 1440, height: 810 },
  );
  assert.equal(state.debug.width, 900);
  assert.equal(state.debug.height, 600);
}

async function secondStartFromBundle(display) {
  const tree = makeTree(0o700);
  const saved = {
    main: {
      width: 800,
      height: 600,
      x: 100,
      y: 50,
      prev_x: 0,
      prev_y: 0,
      maximized: false,
      visible: true,
      decorated: true,
      fullscreen: false,
    },
    debug: {
      width: 700,
      height: 500,
      x: 10,
      y: 20,
      prev_x: 1,
      prev_y: 2,
      maximized: false,
      visible: true,
      decorated: true,
      fullscreen: false,
    },
  };
  fs.mkdirSync(path.dirname(tree.stateFile), { recursive: true });
  fs.writeFileSync(tree.stateFile, JSON.stringify(saved));
  const originalPath = `/usr/local/bin:/usr/bin:/bin:${path.dirname(process.execPath)}`;
  const shell = startShell(tree, display, [], {
    APPIMAGE: path.join(tree.root, "Quorvane.AppImage"),
    APPIMAGE_ORIGINAL_PATH: originalPath,
    LD_LIBRARY_PATH: path.join(tree.root, "no-lib"),
    OWD: tree.root,
    ARGV0: "quorvane",
    GTK_DATA_PREFIX: path.join(tree.root, "no-gtk"),
  });

  const engine = await waitFor("the engine to start", () =>
    tree.record("engine.json"),
  );
  for (const name of [
    "APPIMAGE",
    "LD_LIBRARY_PATH",
    "OWD",
    "ARGV0",
    "GTK_DATA_PREFIX",
  ])
    assert.equal(engine.env[name], undefined, `${name} reaches the engine`);
  assert.equal(engine.env.PATH, originalPath);
  assert.equal(engine.env.APPIMAGE_ORIGINAL_PATH, originalPath);
  assert.equal(fs.statSync(tree.engine).mode & 0o7777, 0o700);
  assert.equal(engine.stdout, "/dev/null");
  assert.equal(engine.stderr, "/dev/null");

  await waitFor("the page to connect", () => tree.record("connections.json"));
  const [mainId] = await waitFor("the main window", () =>
    findWindows(display, "^quorvane$"),
  );
  await waitFor("the restored geometry", () => {
    const g = geometry(display, mainId);
    return g.x === 100 && g.y === 50 && g.width === 800 && g.height === 600;
  });
  assert.deepEqual(findWindows(display, "Backend Debug Console"), []);

  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const state = JSON.parse(fs.readFileSync(tree.stateFile, "utf8"));
  assert.deepEqual(state.debug, saved.debug);
  assert.deepEqual(
    {
      x: state.main.x,
      y: state.main.y,
      width: state.main.width,
      height: state.main.height,
    },
    { x: 100, y: 50, width: 800, height: 600 },
  );
}

// Talks to the probe page through the fixture engine: sends a request, resolves with its answer.
async function connectToPage(port) {
  const socket = new WebSocket(`ws://127.0.0.1:${port}`, "fixture-control");
  const inbox = [];
  const waiting = [];
  socket.on("message", (data) => {
    const message = JSON.parse(data.toString());
    const next = waiting.shift();
    if (next) next(message);
    else inbox.push(message);
  });
  await new Promise((resolve, reject) =>
    socket.once("open", resolve).once("error", reject),
  );
  const receive = () =>
    new Promise((resolve, reject) => {
      if (inbox.length) return resolve(inbox.shift());
      const timer = setTimeout(
        () => reject(new Error("no answer from the page")),
        10000,
      );
      waiting.push((message) => {
        clearTimeout(timer);
        resolve(message);
      });
    });
  let id = 0;
  return {
    receive,
    send: (message) => socket.send(JSON.stringify(message)),
    invoke: async (name) => {
      socket.send(JSON.stringify({ id: ++id, invoke: name }));
      return receive();
    },
  };
}

// Stand-ins for the system programs of the device job; they record what they were asked and what
// had already happened when they ran.
function fakeSystemPrograms(tree) {
  const dir = path.join(tree.root, "fake-bin");
  fs.mkdirSync(dir);
  for (const program of ["systemctl", "shutdown", "sudo"]) {
    const script = `#!${process.execPath}
const fs = require("node:fs");
const cmdline = fs.readFileSync("/proc/" + process.ppid + "/cmdline", "utf8").split("\\0");
const shellPid = Number(/--pid=(\\d+)/.exec(cmdline.join(" "))[1]);
const engine = JSON.parse(fs.readFileSync(${JSON.stringify(path.join(tree.root, "records/engine.json"))}, "utf8"));
const alive = (pid) => fs.existsSync("/proc/" + pid);
fs.writeFileSync(${JSON.stringify(path.join(tree.root, "records"))} + "/${program}.json", JSON.stringify({
  args: process.argv.slice(2), jobLine: cmdline.slice(1), shellAlive: alive(shellPid), engineAlive: alive(engine.pid),
  stateSaved: fs.existsSync(${JSON.stringify(tree.stateFile)}),
}));
`;
    fs.writeFileSync(path.join(dir, program), script, { mode: 0o755 });
  }
  return dir;
}

async function hostCommands(display) {
  const tree = makeTree(0o755, probePagesShell);
  const fakeBin = fakeSystemPrograms(tree);
  const shell = startShell(tree, display, [], {
    PATH: `${fakeBin}:${process.env.PATH}`,
  });
  const engine = await waitFor("the engine to start", () =>
    tree.record("engine.json"),
  );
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

  page.send({ id: 5, invoke: "app_restart" });
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const job = await waitFor("the restart job", () =>
    tree.record("systemctl.json"),
  );
  assert.deepEqual(job.args, ["reboot"]);
  assert.deepEqual(job.jobLine, [
    "-c",
    `tail --pid=${shell.pid} -f /dev/null 2>/dev/null; systemctl reboot 2>/dev/null || shutdown -r now 2>/dev/null || sudo shutdown -r now`,
    "",
  ]);
  assert.deepEqual(
    [job.shellAlive, job.engineAlive, job.stateSaved],
    [false, false, true],
  );
  assert.equal(tree.record("shutdown.json"), null);
}

// Without an engine beside the shell the installed tree's resource directory is searched; without
// one anywhere the shell ends with the start-up message. A broken window-state file is logged and
// ignored; a saved position on a monitor that is gone is not applied, its size still is.
async function engineLookup(display) {
  const tree = makeTree(0o755);
  const resources = path.join(tree.root, "lib/quorvane");
  fs.mkdirSync(resources, { recursive: true });
  const aside = path.join(tree.root, "engine-aside");
  fs.renameSync(tree.engine, aside);
  fs.mkdirSync(path.dirname(tree.stateFile), { recursive: true });
  fs.writeFileSync(tree.stateFile, "{ not json");

  const missing = startShell(tree, display, []);
  assert.notEqual(await missing.exit(), 0);
  assert.match(
    missing.output,
    /^Failed to spawn backend: No such file or directory$/m,
  );
  assert.match(missing.output, /Window state .*\.window-state\.json ignored/);

  fs.renameSync(aside, path.join(resources, "tavo-backend"));
  const offscreen = {
    ...neutralState,
    width: 640,
    height: 480,
    x: 5000,
    y: 100,
  };
  fs.writeFileSync(tree.stateFile, JSON.stringify({ main: offscreen }));
  const shell = startShell(tree, display, []);
  const engine = await waitFor("the engine from the resource directory", () =>
    tree.record("engine.json"),
  );
  assert.equal(fs.readlinkSync(`/proc/${engine.pid}/cwd`), process.cwd());
  const [mainId] = await waitFor("the main window", () =>
    findWindows(display, "^quorvane$"),
  );
  await waitFor("the saved size", () => {
    const g = geometry(display, mainId);
    return g.width === 640 && g.height === 480 && g.x < 1920;
  });
  closeWindow(display, mainId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
  const state = JSON.parse(fs.readFileSync(tree.stateFile, "utf8"));
  assert.deepEqual([state.main.width, state.main.height], [640, 480]);
  assert.ok(state.main.x < 1920);
}

// The engine's output lines as both pages receive them: CR LF, empty and unterminated lines, colour
// sequences untouched, invalid UTF-8 replaced.
async function debugEvents(display) {
  const tree = makeTree(0o755, probePagesShell);
  const shell = startShell(tree, display, ["--debug"]);
  const engine = await waitFor("the engine to start", () =>
    tree.record("engine.json"),
  );
  const page = await connectToPage(Number(engine.args[3]));
  const seen = { main: [], debug: [], ready: null };
  const enough = () =>
    seen.ready && seen.debug.length >= 8 && seen.main.length >= 8;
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
  const has = (list) =>
    list.some((e) => e.name === last.name && e.payload === last.payload);
  await collect(() => has(seen.debug) && has(seen.main));

  const expected = {
    "backend-stdout": ["\x1b[32mgreen over crlf", "", last.payload],
    "backend-stderr": ["\x1b[1;31mERROR\x1b[0m done", "bad \ufffd byte"],
  };
  for (const events of [seen.main, seen.debug]) {
    for (const { name, payload } of events)
      assert.ok(
        expected[name].includes(payload),
        JSON.stringify({ name, payload }),
      );
    const stdout = events
      .filter((e) => e.name === "backend-stdout")
      .map((e) => e.payload);
    for (let i = 0; i + 1 < stdout.length - 1; i += 2)
      assert.deepEqual(
        stdout.slice(i, i + 2),
        expected["backend-stdout"].slice(0, 2),
      );
  }

  const [mainId] = await waitFor("the main window", () =>
    findWindows(display, "^quorvane$"),
  );
  closeWindow(display, mainId);
  const [debugId] = findWindows(display, "Backend Debug Console");
  closeWindow(display, debugId);
  assert.equal(await shell.exit(), 0);
  assert.ok(engineGone(engine.pid));
}

// WebKit's helper processes may still be finishing inside the tree for a moment after the shell.
async function removeTree(root) {
  for (let attempt = 0; ; ++attempt) {
    try {
      return fs.rmSync(root, { recursive: true, force: true });
    } catch (error) {
      if (attempt === 20) throw error;
      await delay(50);
    }
  }
}

const scenarios = {
  "first-start-debug": firstStartInDebugMode,
  "second-start-bundle": secondStartFromBundle,
  "host-commands": hostCommands,
  "engine-lookup": engineLookup,
  "debug-events": debugEvents,
};

try {
  fs.mkdirSync(artifactDir, { recursive: true });
  const display = await startXvfb();
  await scenarios[scenario](display);
  console.log(`${scenario}: ok`);
} catch (error) {
  console.error(`${scenario}: ${error.stack ?? error}`);
  for (const child of children)
    if (child.output) console.error(`shell output:\n${child.output}`);
  process.exitCode = 1;
} finally {
  for (const child of children.reverse())
    if (child.exitCode === null) child.kill("SIGKILL");
  for (const tree of trees) {
    const engine = tree.record("engine.json");
    if (engine && !engineGone(engine.pid)) process.kill(engine.pid, "SIGKILL");
    const crash = tree.record("engine-error.json");
    if (crash) console.error(`engine fixture crashed:\n${crash}`);
    await removeTree(tree.root);
  }
}
