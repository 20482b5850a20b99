import { vi } from "vitest";
import type { BackendApi } from "../../core/backend-api";

export type Sent = [method: string, params: Record<string, unknown>];

/**
 * Answers the facade's calls from a table and records them in order; events are delivered to the
 * listeners registered through the facade, as the client would.
 */
export function engineDouble(api: BackendApi, answers: Record<string, unknown> = {}, failing: string[] = []) {
  const sent: Sent[] = [];
  const listeners = new Map<string, ((data: unknown) => void)[]>();
  vi.spyOn(api.client, "call").mockImplementation(async (method: string, params: object = {}) => {
    sent.push([method, params as Record<string, unknown>]);
    if (failing.includes(method)) throw new Error(`${method} failed`);
    return answers[method] as never;
  });
  vi.spyOn(api.client, "on").mockImplementation((event: string, listener: (data: unknown) => void) => {
    listeners.set(event, [...(listeners.get(event) ?? []), listener]);
    return () => undefined;
  });
  vi.spyOn(api.client, "off").mockImplementation((event: string, listener: (data: unknown) => void) => {
    listeners.set(
      event,
      (listeners.get(event) ?? []).filter((l) => l !== listener),
    );
  });
  const emit = (event: string, data: unknown) => {
    for (const listener of listeners.get(event) ?? []) listener(data);
  };
  const subscribed = () =>
    sent.filter(([method]) => method === "events.subscribe").map(([, params]) => (params.events as string[]).join());
  const listenerCount = (event: string) => listeners.get(event)?.length ?? 0;
  return { sent, emit, subscribed, listenerCount };
}

// No language entry: the stored language would load its file, which is not what these tests are about.
export const settingsTree = {
  ui: { cursorSize: "medium", footerVisible: true, footerPosition: "right", footerWidgets: {}, timeFormat24h: true },
  audio: { enabled: true, volume: 50 },
  storage: { downloadPath: "", tempPath: "", tavoPath: "", tavonetPath: "" },
  network: {},
  system: {},
  export: {},
  input: {},
};
