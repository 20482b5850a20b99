import { createSignal } from "solid-js";
import { api } from "../backend-api";

/** Whether the UI and the engine see the same file system. */
export const [localFilesystem, setLocalFilesystem] = createSignal(true);

const loopbackHosts = new Set(["localhost", "127.0.0.1", "[::1]", "::1"]);

/** Without an answer from the engine, a loopback engine address means the same machine. */
export function isLoopbackEngine(apiURL: string): boolean {
  try {
    return loopbackHosts.has(new URL(apiURL).hostname);
  } catch {
    return true;
  }
}

/** Inside the native shell (port injected) the answer is always yes; otherwise the engine is asked. */
export async function checkLocalFilesystem(apiURL: string): Promise<void> {
  if (window.__BACKEND_PORT__) {
    setLocalFilesystem(true);
    return;
  }
  try {
    const info = await api.fs.info();
    setLocalFilesystem(Boolean(info.localFilesystem));
  } catch {
    setLocalFilesystem(isLoopbackEngine(apiURL));
  }
}
