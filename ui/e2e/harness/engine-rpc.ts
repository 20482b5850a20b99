import { randomUUID } from "node:crypto";
import WebSocket from "ws";

function open(port: number): Promise<WebSocket> {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(`ws://127.0.0.1:${port}`);
    ws.once("open", () => resolve(ws));
    ws.once("error", reject);
  });
}

/** Resolves once the engine accepts a WebSocket on the port, retrying while it starts. */
export async function waitForEngine(port: number, timeoutMs = 15_000): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      (await open(port)).close();
      return;
    } catch (error) {
      if (Date.now() > deadline) throw new Error(`engine on port ${port} did not come up: ${String(error)}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

/** One request over a fresh connection, as a second client beside the page. */
export async function engineCall(port: number, method: string, params: Record<string, unknown> = {}): Promise<unknown> {
  const ws = await open(port);
  try {
    const id = randomUUID();
    const reply = new Promise<{ result?: unknown; error?: string; errorDetail?: string }>((resolve, reject) => {
      ws.on("message", (data) => {
        const message = JSON.parse(String(data)) as { id?: string; result?: unknown; error?: string };
        if (message.id === id) resolve(message);
      });
      ws.once("close", () => reject(new Error(`connection closed before the answer to ${method}`)));
    });
    ws.send(JSON.stringify({ id, method, params }));
    const message = await reply;
    if (message.error) throw new Error(`${method}: ${message.error} ${message.errorDetail ?? ""}`.trim());
    return message.result;
  } finally {
    ws.close();
  }
}
