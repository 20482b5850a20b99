import type { DownloadRow } from "./download-row";
import { downloads } from "./downloads";

export interface TransferStats {
  downloadPeers: number;
  uploadPeers: number;
  downloadSpeed: number;
  uploadSpeed: number;
}

export function sumTransfers(rows: readonly DownloadRow[]): TransferStats {
  const stats: TransferStats = { downloadPeers: 0, uploadPeers: 0, downloadSpeed: 0, uploadSpeed: 0 };
  for (const row of rows) {
    stats.downloadPeers += row.downloadPeers;
    stats.uploadPeers += row.uploadPeers;
    stats.downloadSpeed += row.rawDownloadSpeed;
    stats.uploadSpeed += row.rawUploadSpeed;
  }
  return stats;
}

/** Totals over the downloads list, recomputed from it on every read. */
export const transferStats = (): TransferStats => sumTransfers(downloads());
