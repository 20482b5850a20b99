export const fallbackBackendUrl = "ws://localhost:1158";

// Resolved once at page start: the port the shell injected, else the engine's well-known port.
export function resolveBackendUrl(port: unknown = globalThis.window?.__BACKEND_PORT__): string {
  const text = port === undefined || port === null ? "" : String(port).trim();
  if (text === "" || Number(text) === 0) return fallbackBackendUrl;
  return `ws://localhost:${text}`;
}

// The per-launch secret the shell injects travels as the WebSocket subprotocol; an engine started by hand has none.
export function backendProtocols(secret: unknown = globalThis.window?.__BACKEND_SECRET__): string[] {
  return typeof secret === "string" && secret !== "" ? [secret] : [];
}
