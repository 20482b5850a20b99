import type { Setter } from "solid-js";
import { api } from "../backend-api";

// Optimistic: the UI shows the new value at once; a failed save is only logged, the next load restores
// the engine's copy.
export async function saveSetting<T>(path: string, write: Setter<T>, value: T, label = path): Promise<void> {
  write(() => value);
  try {
    await api.settings.set(path, value);
  } catch (error) {
    console.error(`[Settings] Error saving ${label}:`, error);
  }
}
