// Stands in for the engine in the shell's display tests: records how it was started, serves a
// WebSocket on the given loopback port recording who connects, and writes coloured output lines.
const fs = require("node:fs");
const path = require("node:path");
const dir = process.env.FIXTURE_DIR;
// Standard error may be the null device: a crash is recorded where the test can show it.
process.on("uncaughtException", (error) => {
  fs.writeFileSync(
    path.join(dir, "engine-error.json"),
    JSON.stringify(String(error.stack ?? error)),
  );
  process.exit(1);
});
const { WebSocketServer } = require(process.env.FIXTURE_WS);
const writeJson = (name, value) => {
  const file = path.join(dir, name);
  fs.writeFileSync(`${file}.tmp`, JSON.stringify(value));
  fs.renameSync(`${file}.tmp`, file);
};

const args = process.argv.slice(2);
const port = Number(args[args.indexOf("--port") + 1]);
const connections = [];
const server = new WebSocketServer({
  host: "127.0.0.1",
  port,
  handleProtocols: (protocols) => [...protocols][0] ?? false,
});
// The test itself connects with the "fixture-control" protocol; what it sends goes to the page
// and what the page sends comes back to it.
let control = null;
let page = null;
const toControl = [];
server.on("connection", (socket, request) => {
  if (socket.protocol === "fixture-control") {
    control = socket;
    socket.on("message", (data) => page?.send(data.toString()));
    for (const message of toControl.splice(0)) control.send(message);
    return;
  }
  page = socket;
  socket.on("message", (data) =>
    control ? control.send(data.toString()) : toControl.push(data.toString()),
  );
  connections.push({
    protocol: socket.protocol,
    origin: request.headers.origin ?? null,
  });
  writeJson("connections.json", connections);
});
server.on("listening", () =>
  writeJson("engine.json", {
    args,
    env: process.env,
    pid: process.pid,
    stdout: fs.readlinkSync("/proc/self/fd/1"),
    stderr: fs.readlinkSync("/proc/self/fd/2"),
    stdin: fs.readlinkSync("/proc/self/fd/0"),
  }),
);

// Repeated until the page has surely subscribed; lines written before that are not shown.
const burst = setInterval(() => {
  fs.writeSync(1, "\x1b[32mgreen over crlf\r\n\n");
  fs.writeSync(2, "\x1b[1;31mERROR\x1b[0m done\n");
  fs.writeSync(2, Buffer.from("bad \xff byte\n", "latin1"));
}, 150);

// The last stdout line has no terminator; it must still arrive once the stream ends.
process.on("SIGUSR1", () => {
  clearInterval(burst);
  fs.writeSync(1, "\x1b[34mlast line without newline");
  fs.closeSync(1);
});
