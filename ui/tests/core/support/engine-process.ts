import { spawn, type ChildProcess } from "node:child_process";
import { randomBytes } from "node:crypto";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

export function engineBinary(): string {
  return process.env.TAVO_BACKEND ?? resolve(__dirname, "../../../../build/tavo-backend");
}

// The real engine on a loopback port of its own choosing, with a fresh data directory and launch secret.
export class EngineProcess {
  private constructor(
    private readonly child: ChildProcess,
    private readonly datadir: string,
    readonly port: number,
    readonly secret: string,
  ) {}

  static async start(): Promise<EngineProcess> {
    const binary = engineBinary();
    if (!existsSync(binary)) throw new Error(`engine binary not found at ${binary} (set TAVO_BACKEND)`);
    const datadir = mkdtempSync(join(tmpdir(), "quorvane-ui-core-"));
    const secret = randomBytes(16).toString("hex");
    const child = spawn(binary, ["--datadir", datadir, "--port", "0"], {
      env: { ...process.env, QUORVANE_ENGINE_SECRET: secret },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const port = await listeningPort(child);
    return new EngineProcess(child, datadir, port, secret);
  }

  get url(): string {
    return `ws://127.0.0.1:${this.port}`;
  }

  async stop(): Promise<void> {
    if (this.child.exitCode === null) {
      const exited = new Promise((done) => this.child.once("exit", done));
      this.child.kill("SIGKILL");
      await exited;
    }
    rmSync(this.datadir, { recursive: true, force: true });
  }
}

function listeningPort(child: ChildProcess): Promise<number> {
  return new Promise((resolvePort, reject) => {
    let output = "";
    child.stdout!.on("data", (chunk: Buffer) => {
      output += chunk.toString();
      const match = /listening on 127\.0\.0\.1:(\d+)/.exec(output);
      if (match) resolvePort(Number(match[1]));
    });
    child.stderr!.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.once("exit", (code) => reject(new Error(`engine exited with ${code} before listening: ${output}`)));
    child.once("error", reject);
  });
}
