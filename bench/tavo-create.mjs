// Dataset create benchmark: `tavos.create` over a 2 GiB directory (a few large files, many small
// ones) with sha256 and blake2b256, on all cores and on one thread, against `sha256sum` and
// `b2sum -l 256` over the same files and against N × the single-core `openssl dgst -sha256`
// rate, all measured in this run with the files in the page cache. Only loopback traffic; the
// data lives under the temp directory and is removed at the end.
// Usage: node bench/tavo-create.mjs [build-dir]   (TAVO_BENCH_MIB changes the 2048 MiB)
import { execFileSync, spawn } from "node:child_process";
import {
  closeSync,
  mkdirSync,
  mkdtempSync,
  openSync,
  rmSync,
  writeSync,
} from "node:fs";
import { createRequire } from "node:module";
import { availableParallelism, tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "engine/tests/protocol/package.json"));
const WebSocket = require("ws");

const build = resolve(process.argv[2] ?? join(root, "build"));
const engineBin = process.env.TAVO_BACKEND ?? join(build, "tavo-backend");
const totalMiB = Number(process.env.TAVO_BENCH_MIB ?? 2048);
const cores = availableParallelism();
const MiB = 1 << 20;

function writeData(dir) {
  const block = Buffer.alloc(MiB);
  let seed = 12345;
  for (let i = 0; i < block.length; i += 4) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    block.writeUInt32LE(seed, i);
  }
  const files = [];
  const write = (path, mib, offset) => {
    mkdirSync(dirname(path), { recursive: true });
    const fd = openSync(path, "w");
    for (let i = 0; i < mib; i++) {
      block.writeUInt32LE(offset + i, 0); // no two blocks alike
      writeSync(fd, block);
    }
    closeSync(fd);
    files.push(path);
  };
  const large = Math.floor((totalMiB * 3) / 4 / 4);
  for (let i = 0; i < 4; i++)
    write(join(dir, "set", `large-${i}.bin`), large, i * 100000);
  const small = totalMiB - 4 * large; // the rest as 256 KiB files
  const quarter = Buffer.alloc(MiB / 4);
  for (let i = 0; i < small * 4; i++) {
    block.copy(quarter, 0, 0, quarter.length);
    quarter.writeUInt32LE(1e6 + i, 0);
    const path = join(dir, "set", `small-${Math.floor(i / 256)}`, `s-${i}.bin`);
    mkdirSync(dirname(path), { recursive: true });
    const fd = openSync(path, "w");
    writeSync(fd, quarter);
    closeSync(fd);
    files.push(path);
  }
  return files;
}

function seconds(run) {
  const start = process.hrtime.bigint();
  run();
  return Number(process.hrtime.bigint() - start) / 1e9;
}

async function secondsAsync(run) {
  const start = process.hrtime.bigint();
  await run();
  return Number(process.hrtime.bigint() - start) / 1e9;
}

function startEngine(datadir) {
  const child = spawn(engineBin, ["--datadir", datadir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolvePort, reject) => {
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`engine exited with ${code}`)),
    );
    createInterface({ input: child.stdout }).on("line", (line) => {
      const match = /listening on 127\.0\.0\.1:(\d+)/.exec(line);
      if (match) resolvePort({ child, port: Number(match[1]) });
    });
  });
}

function connect(port) {
  return new Promise((resolveOpen, reject) => {
    const ws = new WebSocket(`ws://127.0.0.1:${port}`);
    let next = 0;
    const pending = new Map();
    ws.on("message", (text) => {
      const frame = JSON.parse(String(text));
      const entry = pending.get(frame.id);
      if (!entry) return;
      pending.delete(frame.id);
      if (frame.error)
        entry.reject(new Error(`${frame.error}: ${frame.errorDetail ?? ""}`));
      else entry.resolve(frame.result);
    });
    const call = (method, params) =>
      new Promise((res, rej) => {
        const id = `b${next++}`;
        pending.set(id, { resolve: res, reject: rej });
        ws.send(JSON.stringify({ id, method, params }));
      });
    ws.once("open", () => resolveOpen({ ws, call }));
    ws.once("error", reject);
  });
}

const rate = (bytes, secs) => bytes / MiB / secs;
const fmt = (r) => `${r.toFixed(0)} MiB/s`;

const work = mkdtempSync(join(tmpdir(), "tavo-bench-"));
let engine;
try {
  const files = writeData(join(work, "data"));
  const bytes = totalMiB * MiB;
  const sum = (tool, args) =>
    seconds(() => {
      for (let i = 0; i < files.length; i += 500) {
        execFileSync(tool, [...args, ...files.slice(i, i + 500)], {
          stdio: "ignore",
        });
      }
    });
  sum("sha256sum", []); // fills the page cache
  const reference = {
    sha256: rate(bytes, sum("sha256sum", [])),
    blake2b256: rate(bytes, sum("b2sum", ["-l", "256"])),
  };
  const openssl = rate(
    bytes / 4,
    seconds(() =>
      execFileSync("openssl", ["dgst", "-sha256", files[0]], {
        stdio: "ignore",
      }),
    ),
  );

  const datadir = join(work, "engine");
  engine = await startEngine(datadir);
  const { ws, call } = await connect(engine.port);
  console.log(
    `tavo-create: ${totalMiB} MiB in ${files.length} files, ${cores} cores`,
  );
  console.log(`  openssl dgst -sha256, one core: ${fmt(openssl)}`);
  for (const algorithm of ["sha256", "blake2b256"]) {
    const results = {};
    for (const threads of [1, cores]) {
      const secs = await secondsAsync(() =>
        call("tavos.create", {
          dataPath: join(work, "data", "set"),
          name: `bench ${algorithm} ${threads}`,
          algorithm,
          threads,
        }),
      );
      results[threads] = rate(bytes, secs);
    }
    const all = results[cores];
    console.log(
      `  ${algorithm}: ${fmt(all)} on ${cores} threads, ${fmt(results[1])} on 1 thread` +
        ` (scaling ${(all / results[1]).toFixed(2)}x);` +
        ` ratio to ${algorithm === "sha256" ? "sha256sum" : "b2sum"} ${(all / reference[algorithm]).toFixed(2)}` +
        ` (${fmt(reference[algorithm])})`,
    );
    if (algorithm === "sha256") {
      const ratio = all / (cores * openssl);
      console.log(
        `  sha256 on ${cores} threads vs ${cores} x openssl single core: ${ratio.toFixed(2)} (goal >= 0.80)`,
      );
    }
  }
  ws.close();
} finally {
  engine?.child.kill("SIGKILL");
  rmSync(work, { recursive: true, force: true });
}
