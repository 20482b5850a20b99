import type { AddressInfo } from "node:net";
import { createRequire } from "node:module";
import type * as WsModule from "ws";

// Loaded through Node itself: the bundler's resolution would pick the package's browser stub.
const { WebSocketServer, WebSocket: NodeWebSocket } = createRequire(import.meta.url)("ws") as typeof WsModule;
type NodeWebSocket = WsModule.WebSocket;
type WebSocketServer = WsModule.WebSocketServer;

export interface ReceivedRequest {
  id: string;
  method: string;
  params: Record<string, unknown>;
  socket: NodeWebSocket;
}

// A loopback WebSocket peer that records what the client sends and answers only when a test tells it to.
export class TestEngineServer {
  readonly requests: ReceivedRequest[] = [];
  readonly sockets: NodeWebSocket[] = [];
  readonly offeredProtocols: string[][] = [];
  private waiters: (() => void)[] = [];

  private constructor(private readonly server: WebSocketServer) {
    server.on("connection", (socket, request) => {
      this.offeredProtocols.push(
        (request.headers["sec-websocket-protocol"] ?? "")
          .split(",")
          .map((p) => p.trim())
          .filter(Boolean),
      );
      this.sockets.push(socket);
      socket.on("message", (raw) => {
        this.requests.push({ ...(JSON.parse(String(raw)) as Omit<ReceivedRequest, "socket">), socket });
        this.wake();
      });
      this.wake();
    });
  }

  static async start(): Promise<TestEngineServer> {
    const server = new WebSocketServer({ host: "127.0.0.1", port: 0 });
    await new Promise<void>((resolve) => server.once("listening", resolve));
    return new TestEngineServer(server);
  }

  get url(): string {
    return `ws://127.0.0.1:${(this.server.address() as AddressInfo).port}`;
  }

  // Resolves once the predicate holds, checking again whenever a connection or a request arrives.
  async until(predicate: () => boolean): Promise<void> {
    while (!predicate()) await new Promise<void>((resolve) => this.waiters.push(resolve));
  }

  async request(index: number): Promise<ReceivedRequest> {
    await this.until(() => this.requests.length > index);
    return this.requests[index]!;
  }

  send(request: ReceivedRequest, frame: unknown): void {
    request.socket.send(typeof frame === "string" ? frame : JSON.stringify(frame));
  }

  answer(request: ReceivedRequest, result: unknown): void {
    this.send(request, { id: request.id, result });
  }

  dropClients(): void {
    for (const socket of this.sockets) socket.terminate();
  }

  async close(): Promise<void> {
    this.dropClients();
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
  }

  private wake(): void {
    const waiters = this.waiters;
    this.waiters = [];
    for (const wake of waiters) wake();
  }
}

// A loopback port with nobody listening on it.
export async function closedPortUrl(): Promise<string> {
  const server = await TestEngineServer.start();
  const url = server.url;
  await server.close();
  return url;
}

export function useNodeWebSocket(): void {
  globalThis.WebSocket = NodeWebSocket as unknown as typeof WebSocket;
}
