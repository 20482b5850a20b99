// Shared by the tavo*.test.ts suites: data directories on disk and waiting for engine events.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, expect } from "vitest";
import { type Client, RpcError } from "./engine";

export interface TavoFile {
  path: string;
  size: number;
  totalChunks: number;
  verifiedChunks: number;
}

export interface TavoRecord {
  id: string;
  name: string;
  directory: string;
  totalSize: number;
  chunkSize: number;
  totalChunks: number;
  verifiedChunks: number;
  files: TavoFile[];
  directories: { path: string }[];
  links: { path: string; target: string }[];
}

/** A scratch directory under `base` (the system's temp directory unless given). */
export function scratch(prefix: string, base = tmpdir()): string {
  return mkdtempSync(join(base, `tavo-${prefix}-`));
}

export function remove(...paths: string[]) {
  for (const p of paths) rmSync(p, { recursive: true, force: true });
}

// The scratch directory of the running test file, set up by `useWork`.
export let work: string;

/**
 * A scratch directory for the whole test file, removed after it. Called before `useEngine`, it
 * outlives the engine: after-hooks run in the reverse order.
 */
export function useWork(prefix: string) {
  beforeAll(() => {
    work = scratch(prefix);
  });
  afterAll(() => remove(work));
}

/** Writes every file of `tree` (relative path → content) under `root`. */
export function writeTree(root: string, tree: Record<string, string | Buffer>) {
  for (const [path, content] of Object.entries(tree)) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), content);
  }
}

/**
 * The first event `name` whose data passes `match`: among those received from index `from` of
 * `client.events` on, or still to come.
 */
export async function until<T>(
  client: Client,
  name: string,
  match: (data: T) => boolean = () => true,
  from = 0,
): Promise<T> {
  // Frames that arrive together are delivered before any waiter resumes, so every wake-up
  // rescans the received events instead of trusting the one it was handed.
  let index = from;
  for (;;) {
    for (; index < client.events.length; index++) {
      const e = client.events[index]!;
      if (e.event === name && match(e.data as T)) return e.data as T;
    }
    await client.nextEvent(name);
  }
}

/** Asks for a verification and waits for its end. */
export async function verified(client: Client, tavoID: string): Promise<TavoRecord> {
  const done = until<{ tavoID: string; done?: boolean }>(
    client,
    "tavos:verify",
    (d) => d.tavoID === tavoID && d.done === true,
    client.events.length,
  );
  await client.call("tavos.verify", { tavoID });
  await done;
  return client.call<TavoRecord>("tavos.get", { tavoID });
}

/** Expects `promise` to reject with the engine error `code`. */
export async function rejectsWith(promise: Promise<unknown>, code: string): Promise<RpcError> {
  const error = await promise.then(
    () => undefined,
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(RpcError);
  expect((error as RpcError).code).toBe(code);
  return error as RpcError;
}
