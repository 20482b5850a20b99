export type DownloadStatus =
  | "idling"
  | "downloading"
  | "uploading"
  | "downloading-uploading"
  | "verifying"
  | "pending-verification"
  | "moving"
  | "allocating"
  | "error"
  | "retrying";

export interface FileEntry {
  id: number;
  name: string;
  type: "file" | "directory" | "link";
  progress: number;
  size: string;
  rawSize: number;
  totalChunks: number;
  verifiedChunks: number;
  downloadedSize?: string;
  linkTarget?: string;
}

/** One TAVO of the engine with its live transfer state. */
export interface DownloadRow {
  id: string;
  name: string;
  description?: string;
  directory?: string;
  progress: number;
  size: string;
  rawTotalSize: number;
  downloadedSize: string;
  status: DownloadStatus;
  downloadEnabled: boolean;
  uploadEnabled: boolean;
  downloadPeers: number;
  uploadPeers: number;
  downloadSpeed: string;
  uploadSpeed: string;
  rawDownloadSpeed: number;
  rawUploadSpeed: number;
  files: FileEntry[];
  verifiedChunks: number;
  totalChunks: number;
  chunkSize: number;
  totalDownloadedBytes: number;
  totalUploadedBytes: number;
  errorCode?: string;
  errorMessage?: string;
  recoveryRetryCount?: number;
  recoveryNextAt?: number;
  retryErrorCode?: string;
  retryCount?: number;
  retryMaxRetries?: number;
}
