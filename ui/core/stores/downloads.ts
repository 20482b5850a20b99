import { createSignal } from "solid-js";
import type { DownloadRow } from "./download-row";

/** Every TAVO the engine holds, in the store's order; the downloads store fills and updates it. */
export const [downloads, setDownloads] = createSignal<DownloadRow[]>([]);
