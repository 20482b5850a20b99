// Starts the real tavo-backend on a fresh data directory and talks to it over WebSocket.
// Shared by every protocol suite: `useEngine(...events)` for one engine per test file, or
// `const engine = await startEngine(); const c = await engine.connect();` for more of them.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";
import { afterAll, beforeAll } from "vitest";
import WebSocket from "ws";

const here = dirname(fileURLToPath(import.meta.url));
export const enginePath = process.env.TAVO_BACKEND ?? resolve(here, "..", "..", "..", "build", "tavo-backend");

export interface EngineOptions {
  datadir?: string; // reuse a data directory (restart); a fresh one otherwise
  secret?: string; // handed over as QUORVANE_ENGINE_SECRET
  env?: Record<string, string>;
}

export interface ConnectOptions {
  origin?: string;
  protocols?: string[];
}

export class RpcError extends Error {
  constructor(
    readonly code: string,
    readonly detail?: string,
  ) {
    super(detail === undefined ? code : `${code}: ${detail}`);
  }
}

export interface EventFrame {
  event: string;
  data: unknown;
}

export class Client {
  private nextId = 1;
  private readonly pending = new Map<string, { resolve: (v: unknown) => void; reject: (e: Error) => void }>();
  private readonly waiters: { name: string; resolve: (d: unknown) => void }[] = [];
  readonly events: EventFrame[] = [];
  readonly raw: unknown[] = [];

  constructor(readonly ws: WebSocket) {
    ws.on("message", (text) => this.onMessage(String(text)));
    ws.on("close", () => {
      for (const p of this.pending.values()) p.reject(new Error("WebSocket disconnected"));
      this.pending.clear();
    });
  }

  /** Sends a request and resolves with `result`, or rejects with an RpcError. */
  call<T = unknown>(method: string, params: Record<string, unknown> = {}): Promise<T> {
    const id = `req-${this.nextId++}`;
    return new Promise<T>((resolve, reject) => {
      this.pending.set(id, { resolve: resolve as (v: unknown) => void, reject });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }

  /** Sends any text frame and resolves with the next response frame (for malformed requests). */
  sendRaw(text: string | Buffer): Promise<Record<string, unknown>> {
    return new Promise((resolve) => {
      this.rawWaiters.push(resolve);
      this.ws.send(text);
    });
  }
  private readonly rawWaiters: ((frame: Record<string, unknown>) => void)[] = [];

  /** Resolves with the data of the next event of that name (or one already received). */
  nextEvent<T = unknown>(name: string): Promise<T> {
    return new Promise<T>((resolve) => this.waiters.push({ name, resolve: resolve as (d: unknown) => void }));
  }

  subscribe(...events: string[]) {
    return this.call("events.subscribe", { events });
  }

  close(): Promise<void> {
    if (this.ws.readyState === WebSocket.CLOSED) return Promise.resolve();
    return new Promise((resolve) => {
      this.ws.once("close", () => resolve());
      this.ws.close();
    });
  }

  private onMessage(text: string) {
    const frame = JSON.parse(text) as Record<string, unknown>;
    this.raw.push(frame);
    if (typeof frame.event === "string" && frame.event !== "") {
      this.events.push({ event: frame.event, data: frame.data });
      const index = this.waiters.findIndex((w) => w.name === frame.event);
      if (index >= 0) this.waiters.splice(index, 1)[0]!.resolve(frame.data);
      return;
    }
    const id = frame.id;
    const entry = typeof id === "string" ? this.pending.get(id) : undefined;
    if (entry && typeof id === "string") {
      this.pending.delete(id);
      if (typeof frame.error === "string")
        entry.reject(new RpcError(frame.error, typeof frame.errorDetail === "string" ? frame.errorDetail : undefined));
      else entry.resolve(frame.result);
      return;
    }
    this.rawWaiters.shift()?.(frame);
  }
}

export class Engine {
  private constructor(
    readonly process: ChildProcess,
    readonly port: number,
    readonly datadir: string,
    private readonly options: EngineOptions,
    readonly clients: Client[] = [],
  ) {}

  static async start(options: EngineOptions = {}): Promise<Engine> {
    const datadir = options.datadir ?? mkdtempSync(join(tmpdir(), "tavo-engine-"));
    const env: Record<string, string | undefined> = { ...process.env, ...options.env };
    if (options.secret !== undefined) env.QUORVANE_ENGINE_SECRET = options.secret;
    const child = spawn(enginePath, ["--datadir", datadir, "--port", "0"], {
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    const port = await new Promise<number>((resolve, reject) => {
      let stderr = "";
      child.stderr!.on("data", (chunk) => (stderr += String(chunk)));
      child.once("error", reject);
      child.once("exit", (code) => reject(new Error(`engine exited (${code}): ${stderr}`)));
      const lines = createInterface({ input: child.stdout! });
      lines.on("line", (line) => {
        const match = /listening on 127\.0\.0\.1:(\d+)/.exec(line);
        if (match) resolve(Number(match[1]));
      });
    });
    child.removeAllListeners("exit");
    return new Engine(child, port, datadir, options);
  }

  get url() {
    return `ws://127.0.0.1:${this.port}`;
  }

  /** Opens a WebSocket; rejects with the HTTP status when the handshake is refused. */
  async connect(options: ConnectOptions = {}): Promise<Client> {
    const ws = new WebSocket(this.url, options.protocols ?? [], {
      headers: options.origin ? { Origin: options.origin } : {},
    });
    await new Promise<void>((resolve, reject) => {
      ws.once("open", () => resolve());
      ws.once("unexpected-response", (_req, res) => reject(new Error(`handshake refused: ${res.statusCode}`)));
      ws.once("error", reject);
    });
    const client = new Client(ws);
    this.clients.push(client);
    return client;
  }

  /** Connects, runs one call, disconnects. */
  async call<T = unknown>(method: string, params: Record<string, unknown> = {}): Promise<T> {
    const client = await this.connect();
    try {
      return await client.call<T>(method, params);
    } finally {
      await client.close();
    }
  }

  /** Ends the engine the way the shell does: SIGKILL, no warning. */
  async kill(): Promise<void> {
    await Promise.all(this.clients.map((c) => c.close().catch(() => undefined)));
    if (this.process.exitCode !== null || this.process.signalCode !== null) return;
    await new Promise<void>((resolve) => {
      this.process.once("exit", () => resolve());
      this.process.kill("SIGKILL");
    });
  }

  /** SIGKILL, then a new engine on the same data directory. */
  async restart(): Promise<Engine> {
    await this.kill();
    return Engine.start({ ...this.options, datadir: this.datadir });
  }

  /** Kills the engine and removes its data directory. */
  async dispose(): Promise<void> {
    await this.kill();
    rmSync(this.datadir, { recursive: true, force: true });
  }
}

export const startEngine = (options?: EngineOptions) => Engine.start(options);

// The engine of the running test file and its client, set up by `useEngine`.
export let engine: Engine;
export let client: Client;
let subscriptions: string[] = [];

async function connectClient() {
  client = await engine.connect();
  if (subscriptions.length > 0) await client.subscribe(...subscriptions);
}

/** One engine for the test file, with `client` subscribed to `events`; disposed of after the file. */
export function useEngine(...events: string[]) {
  beforeAll(async () => {
    subscriptions = events;
    engine = await startEngine();
    await connectClient();
  });
  afterAll(() => engine.dispose());
}

/** SIGKILL, then a new engine on the same data directory and a new `client` with the same subscriptions. */
export async function restartEngine() {
  engine = await engine.restart();
  await connectClient();
}
