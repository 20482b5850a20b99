// Shared pieces of the shell's display tests: a private Xvfb display, a copy of the shell with the
// fixture engine beside it, window lookup and capture, and the probe page's relay. A scenario
// file is run as:
//   node scenarios/<name>.mjs <quorvane> <quorvane with probe pages> <x11_probe> <ws module dir>
//        <artifact dir>
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const [shellBinary, probePagesShell, probeBinary, wsModule, artifactDir] = process.argv.slice(2);
export { probePagesShell, artifactDir };
const { WebSocket } = createRequire(import.meta.url)(wsModule);
const here = path.dirname(fileURLToPath(import.meta.url));
const children = [];
const trees = [];

export const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, probe, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await delay(50);
  }
}

function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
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
export function makeTree(engineMode, shell = shellBinary) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "quorvane-xvfb-"));
  for (const dir of ["bin", "home", "data", "config", "records", "runtime"]) fs.mkdirSync(path.join(root, dir));
  fs.copyFileSync(shell, path.join(root, "bin/quorvane"));
  const engine = path.join(root, "bin/tavo-backend");
  const fixture = fs.readFileSync(path.join(here, "fixture-engine.cjs"), "utf8");
  fs.writeFileSync(engine, `#!${process.execPath}\n${fixture}`);
  fs.chmodSync(engine, engineMode);
  const stateFile = path.join(root, "config/org.maltrevo.quorvane/.window-state.json");
  const tree = {
    root,
    engine,
    dataDir: path.join(root, "data/org.maltrevo.quorvane"),
    stateFile,
    // The window-state file as the shell left it.
    readState: () => JSON.parse(fs.readFileSync(stateFile, "utf8")),
    // A window-state file as an earlier run would have left it.
    writeState: (text) => {
      fs.mkdirSync(path.dirname(stateFile), { recursive: true });
      fs.writeFileSync(stateFile, text);
    },
    record: (name) => {
      try {
        return JSON.parse(fs.readFileSync(path.join(root, "records", name), "utf8"));
      } catch {
        return null;
      }
    },
  };
  trees.push(tree);
  return tree;
}

export function startShell(tree, display, args, extraEnv = {}) {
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
  const ended = new Promise((resolve) => shell.on("exit", (code) => resolve(code)));
  // The exit status; a shell that does not end within 10 s of being asked fails the test.
  shell.exit = () => {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error("the shell did not exit")), 10000);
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

export function findWindows(display, titlePattern) {
  try {
    return x(display, "xdotool", "search", "--onlyvisible", "--name", titlePattern).trim().split("\n").filter(Boolean);
  } catch {
    return [];
  }
}

export function geometry(display, id) {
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

export function shot(display, id, file, colours) {
  return JSON.parse(x(display, probeBinary, "shot", id, file, ...colours));
}

export const closeWindow = (display, id) => x(display, probeBinary, "close", id);

export function engineGone(pid) {
  try {
    process.kill(pid, 0);
    return false;
  } catch (error) {
    return error.code === "ESRCH";
  }
}

export const neutralState = {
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
export const stateMembers = Object.keys(neutralState);

// Where a saved window stands, in the shape `geometry` answers.
export const placement = ({ x, y, width, height }) => ({ x, y, width, height });

// Talks to the probe page through the fixture engine: sends a request, resolves with its answer.
export async function connectToPage(port) {
  const socket = new WebSocket(`ws://127.0.0.1:${port}`, "fixture-control");
  const inbox = [];
  const waiting = [];
  socket.on("message", (data) => {
    const message = JSON.parse(data.toString());
    const next = waiting.shift();
    if (next) next(message);
    else inbox.push(message);
  });
  await new Promise((resolve, reject) => socket.once("open", resolve).once("error", reject));
  const receive = () =>
    new Promise((resolve, reject) => {
      if (inbox.length) return resolve(inbox.shift());
      const timer = setTimeout(() => reject(new Error("no answer from the page")), 10000);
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
export function fakeSystemPrograms(tree) {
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

// Runs one scenario on a fresh display and cleans up whatever it started, pass or fail.
export async function run(scenario) {
  try {
    fs.mkdirSync(artifactDir, { recursive: true });
    const display = await startXvfb();
    await scenario(display);
    console.log("ok");
  } catch (error) {
    console.error(error.stack ?? error);
    for (const child of children) if (child.output) console.error(`shell output:\n${child.output}`);
    process.exitCode = 1;
  } finally {
    for (const child of children.reverse()) if (child.exitCode === null) child.kill("SIGKILL");
    for (const tree of trees) {
      const engine = tree.record("engine.json");
      if (engine && !engineGone(engine.pid)) process.kill(engine.pid, "SIGKILL");
      const crash = tree.record("engine-error.json");
      if (crash) console.error(`engine fixture crashed:\n${crash}`);
      await removeTree(tree.root);
    }
  }
}
