import { ApiError } from "./api-error";
import { connected, connectionNotices, type ConnectionState } from "./connection-notices";
import { backendProtocols, resolveBackendUrl } from "./backend-url";
import { requestId } from "./request-id";

export type EventListener = (data: unknown) => void;
export interface EngineEvent {
  event: string;
  data: unknown;
}
export type WildcardListener = (event: EngineEvent) => void;
type AnyListener = EventListener | WildcardListener;

interface Pending {
  resolve: (result: unknown) => void;
  reject: (error: Error) => void;
}

interface Frame {
  id?: unknown;
  event?: unknown;
  data?: unknown;
  result?: unknown;
  error?: unknown;
  errorDetail?: unknown;
}

export interface BackendClientOptions {
  protocols?: string[];
  connectNow?: boolean;
}

const reconnectDelayMs = 2000;
const disconnectedMessage = "WebSocket disconnected";
const connectionFailedMessage = "WebSocket connection failed";

// The one channel to the engine. There is never more than one socket: a new one is only opened once the
// previous one has closed, so every reconnection yields exactly one connected report.
export class BackendClient {
  readonly apiURL: string;
  ws: WebSocket | null = null;
  connected = false;
  onError?: (event: Event) => void;
  private readonly protocols: string[];
  private readonly pendingRequests = new Map<string, Pending>();
  private readonly eventListeners = new Map<string, Set<AnyListener>>();
  private reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private connectPromise: Promise<void> | null = null;

  constructor(
    apiURL: string,
    private readonly onStateChange: (state: ConnectionState) => void,
    options: BackendClientOptions = {},
  ) {
    this.apiURL = apiURL;
    this.protocols = options.protocols ?? [];
    if (options.connectNow ?? true) this.connect().catch(() => undefined);
  }

  connect(): Promise<void> {
    if (this.connectPromise) return this.connectPromise;
    // A call may have reconnected while the reconnect timer was armed; a second socket would replace it.
    if (this.isOpen()) return Promise.resolve();
    // The previous socket is still closing; its close event schedules the next attempt.
    if (this.ws) return Promise.reject(new Error(disconnectedMessage));
    let socket: WebSocket;
    try {
      socket = new WebSocket(this.apiURL, this.protocols);
    } catch (error) {
      // A refused address or protocol token produces no close event, so nothing else would try again.
      console.error("[API] Cannot open WebSocket:", error);
      this.scheduleReconnect();
      return Promise.reject(new Error(connectionFailedMessage));
    }
    const attempt = new Promise<void>((resolve, reject) => this.attach(socket, resolve, reject));
    this.connectPromise = attempt;
    return attempt;
  }

  async call<T = unknown>(method: string, params: object = {}): Promise<T> {
    await this.ensureConnected();
    const socket = this.ws;
    if (!socket || !this.isOpen()) throw new Error(disconnectedMessage);
    const id = requestId();
    return new Promise<T>((resolve, reject) => {
      this.pendingRequests.set(id, { resolve: resolve as (result: unknown) => void, reject });
      try {
        socket.send(JSON.stringify({ id, method, params }));
      } catch (error) {
        this.pendingRequests.delete(id);
        reject(error instanceof Error ? error : new Error(disconnectedMessage));
      }
    });
  }

  ensureConnected(): Promise<void> {
    if (this.isOpen()) return Promise.resolve();
    return this.connect();
  }

  // "*" receives every event as {event, data}.
  on(event: "*", listener: WildcardListener): () => void;
  on(event: string, listener: EventListener): () => void;
  on(event: string, listener: AnyListener): () => void {
    let listeners = this.eventListeners.get(event);
    if (!listeners) {
      listeners = new Set();
      this.eventListeners.set(event, listeners);
    }
    listeners.add(listener);
    return () => this.removeListener(event, listener);
  }

  off(event: "*", listener: WildcardListener): void;
  off(event: string, listener: EventListener): void;
  off(event: string, listener: AnyListener): void {
    this.removeListener(event, listener);
  }

  private removeListener(event: string, listener: AnyListener): void {
    const listeners = this.eventListeners.get(event);
    if (!listeners) return;
    listeners.delete(listener);
    if (listeners.size === 0) this.eventListeners.delete(event);
  }

  private isOpen(): boolean {
    return this.connected && this.ws !== null && this.ws.readyState === WebSocket.OPEN;
  }

  private attach(socket: WebSocket, resolve: () => void, reject: (error: Error) => void): void {
    this.ws = socket;
    socket.addEventListener("open", () => {
      this.connected = true;
      this.connectPromise = null;
      this.report(true);
      resolve();
    });
    socket.addEventListener("error", (event) => {
      this.onError?.(event);
      if (this.connected) return;
      this.connectPromise = null;
      reject(new Error(connectionFailedMessage));
    });
    socket.addEventListener("close", () => this.onSocketClose());
    socket.addEventListener("message", (event: MessageEvent) => this.onSocketMessage(event.data));
  }

  private onSocketClose(): void {
    this.connected = false;
    this.connectPromise = null;
    this.ws = null;
    this.report(false);
    const pending = [...this.pendingRequests.values()];
    this.pendingRequests.clear();
    for (const entry of pending) entry.reject(new Error(disconnectedMessage));
    this.scheduleReconnect();
  }

  // Whatever the page does on a state change must not stop the client from settling calls and reconnecting.
  private report(connected: boolean): void {
    try {
      this.onStateChange({ connected });
    } catch (error) {
      console.error("[API] Connection state handler failed:", error);
    }
  }

  private scheduleReconnect(): void {
    if (this.reconnectTimer !== null) return;
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      this.connect().catch(() => undefined);
    }, reconnectDelayMs);
  }

  private onSocketMessage(raw: unknown): void {
    const text = String(raw);
    let frame: unknown;
    try {
      frame = JSON.parse(text);
    } catch {
      console.error("[API] Invalid JSON:", text);
      return;
    }
    if (typeof frame !== "object" || frame === null) return;
    const message = frame as Frame;
    if (typeof message.event === "string" && message.event !== "") this.dispatchEvent(message.event, message.data);
    else if ("id" in message) this.settle(message);
  }

  private dispatchEvent(event: string, data: unknown): void {
    this.notify(event, data);
    this.notify("*", { event, data });
  }

  // One failing listener must not keep the others, or the rest of the frame handling, from running.
  private notify(name: string, payload: unknown): void {
    for (const listener of [...(this.eventListeners.get(name) ?? [])]) {
      try {
        (listener as EventListener)(payload);
      } catch (error) {
        console.error(`[API] Listener for ${name} failed:`, error);
      }
    }
  }

  private settle(message: Frame): void {
    if (typeof message.id !== "string") return;
    const pending = this.pendingRequests.get(message.id);
    if (!pending) return;
    this.pendingRequests.delete(message.id);
    if (message.error !== undefined && message.error !== null) {
      pending.reject(ApiError.fromResponse(String(message.error), message.errorDetail));
    } else {
      pending.resolve(message.result);
    }
  }
}

// Unit tests import this module for its types and stores; they must not dial the engine on their own.
export const backend = new BackendClient(resolveBackendUrl(), connectionNotices.report, {
  protocols: backendProtocols(),
  connectNow: import.meta.env.MODE !== "test",
});
backend.onError = connectionNotices.error;

export { connected };
