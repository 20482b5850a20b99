// Engine RPC benchmark: small-request round trips per second over one connection and over 8
// concurrent connections, and idle resident memory, each as a ratio to bench-echo-server (a bare
// Beast echo server) measured in the same run. Only loopback traffic.
// Usage: node bench/engine-rpc.mjs [build-dir]
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "engine/tests/protocol/package.json"));
const WebSocket = require("ws");

const build = resolve(process.argv[2] ?? join(root, "build"));
const engineBin = process.env.TAVO_BACKEND ?? join(build, "tavo-backend");
const echoBin = join(build, "bench-echo-server");
const seconds = Number(process.env.BENCH_SECONDS ?? 2);
const request = (id) => JSON.stringify({ id: `bench-${id}`, method: "settings.get", params: { path: "language" } });

function start(bin, args) {
  const child = spawn(bin, args, { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolvePort, reject) => {
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`${bin} exited with ${code}`)));
    createInterface({ input: child.stdout }).on("line", (line) => {
      const match = /listening on 127\.0\.0\.1:(\d+)/.exec(line);
      if (match) resolvePort({ child, port: Number(match[1]) });
    });
  });
}

function open(port) {
  return new Promise((resolveOpen, reject) => {
    const ws = new WebSocket(`ws://127.0.0.1:${port}`);
    ws.once("open", () => resolveOpen(ws));
    ws.once("error", reject);
  });
}

// Sequential round trips on one socket until the deadline; returns the count.
function roundTrips(ws, deadline) {
  return new Promise((done) => {
    let count = 0;
    ws.on("message", () => {
      count++;
      if (Date.now() < deadline) ws.send(request(count));
      else done(count);
    });
    ws.send(request(0));
  });
}

async function rate(port, connections) {
  const sockets = await Promise.all(Array.from({ length: connections }, () => open(port)));
  for (const ws of sockets) await roundTrips(ws, Date.now() + 200); // warm-up
  for (const ws of sockets) ws.removeAllListeners("message");
  const begin = Date.now();
  const counts = await Promise.all(sockets.map((ws) => roundTrips(ws, begin + seconds * 1000)));
  const elapsed = (Date.now() - begin) / 1000;
  for (const ws of sockets) ws.close();
  return counts.reduce((a, b) => a + b, 0) / elapsed;
}

const rssKiB = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? NaN);

async function measure(bin, args) {
  const { child, port } = await start(bin, args);
  try {
    const idle = rssKiB(child.pid);
    const one = await rate(port, 1);
    const eight = await rate(port, 8);
    return { idle, one, eight };
  } finally {
    child.removeAllListeners("exit");
    child.kill("SIGKILL");
  }
}

const datadir = mkdtempSync(join(tmpdir(), "bench-engine-"));
try {
  const echo = await measure(echoBin, ["0"]);
  const engine = await measure(engineBin, ["--datadir", datadir, "--port", "0"]);
  const row = (name, ours, ref, unit) =>
    console.log(
      `${name.padEnd(34)} engine ${ours.toFixed(0).padStart(8)} ${unit}  echo ${ref
        .toFixed(0)
        .padStart(8)} ${unit}  ratio ${(ours / ref).toFixed(2)}`,
    );
  console.log("engine-rpc: settings.get round trips vs. a bare Beast echo server");
  row("round trips/s, 1 connection", engine.one, echo.one, "/s");
  row("round trips/s, 8 connections", engine.eight, echo.eight, "/s");
  row("idle RSS", engine.idle, echo.idle, "KiB");
} finally {
  rmSync(datadir, { recursive: true, force: true });
}
