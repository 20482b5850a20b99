import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { engineBinary } from "./paths";
import { freePort } from "./free-port";
import { waitForEngine } from "./engine-rpc";

/** The real engine on a temporary data directory and a free loopback port; survives a kill and restart. */
export class EngineProcess {
  readonly datadir = mkdtempSync(join(tmpdir(), "quorvane-e2e-"));
  port = 0;
  private child: ChildProcess | undefined;
  private output: string[] = [];

  async reservePort(): Promise<number> {
    if (!this.port) this.port = await freePort();
    return this.port;
  }

  async start(): Promise<void> {
    await this.reservePort();
    const child = spawn(engineBinary(), ["--datadir", this.datadir, "--port", String(this.port)], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    const keep = (chunk: Buffer) => this.output.push(chunk.toString());
    child.stdout?.on("data", keep);
    child.stderr?.on("data", keep);
    this.child = child;
    const exited = new Promise<never>((_, reject) =>
      child.once("exit", (code) => reject(new Error(`engine exited (${code}): ${this.log()}`))),
    );
    await Promise.race([waitForEngine(this.port), exited]);
  }

  /** Resolves with the exit code once the engine ends by itself. */
  waitForExit(): Promise<number | null> {
    const child = this.child;
    if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve(child?.exitCode ?? null);
    return new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  }

  /** SIGKILL, as the shell does, and wait until the process is gone. */
  async kill(): Promise<void> {
    const child = this.child;
    this.child = undefined;
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const gone = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGKILL");
    await gone;
  }

  async dispose(): Promise<void> {
    await this.kill();
    rmSync(this.datadir, { recursive: true, force: true });
  }

  log(): string {
    return this.output.join("");
  }
}
