// Records exchanged with the engine. Field names are the wire's; optional fields may be absent.

export interface Network {
  networkID: string;
  name: string;
  description: string;
  bootstrapPeers: string[];
  enabled: boolean;
  created: string;
}

export interface TavoFileRecord {
  path: string;
  size: number;
  totalChunks: number;
  verifiedChunks?: number;
}

export interface TavoDirectory {
  path: string;
}

export interface TavoLink {
  path: string;
  target: string;
}

export interface Tavo {
  id: string;
  name?: string;
  description?: string;
  directory: string;
  totalSize: number;
  chunkSize: number;
  totalChunks: number;
  verifiedChunks: number;
  totalUploadedBytes?: number;
  totalDownloadedBytes?: number;
  files: TavoFileRecord[];
  directories: TavoDirectory[];
  links: TavoLink[];
}

// A manifest read from a file, text or address before it is stored; only the id is certain.
export interface TavoManifest {
  id: string;
  name?: string;
  description?: string;
  created?: string;
  chunkSize?: number;
  checksumAlgo?: string;
  files?: { path: string; size: number }[];
  directories?: TavoDirectory[];
  links?: TavoLink[];
}

export interface PeerTavoSummary {
  id: string;
  name?: string;
  totalSize?: number;
}

export interface PeerTavoDetail {
  id: string;
  name?: string;
  description?: string;
  totalSize: number;
  fileCount: number;
  directoryCount: number;
  created: string;
  chunkSize: number;
  checksumAlgo: string;
  files: { path: string; size: number }[];
  directories: TavoDirectory[];
  links: TavoLink[];
}

export interface PeerNetwork {
  networkID: string;
  networkName: string;
}

export interface Peer {
  peerID: string;
  networks: PeerNetwork[];
  direct: number;
  relay: number;
}

export type FsEntryType = "file" | "directory" | "drive" | (string & {});

export interface FsEntry {
  name: string;
  path: string;
  type: FsEntryType;
  size?: number;
  modified?: string | number;
  hidden: boolean;
}

export interface FsInfo {
  separator: string;
  home: string;
  localFilesystem: boolean;
}

// An unreadable directory is answered with `error` instead of a rejection.
export interface FsListResult {
  path: string;
  entries?: FsEntry[];
  error?: unknown;
}

export interface FsExistsResult {
  exists: boolean;
  type?: "file" | "directory";
}

export interface SuccessResult {
  success: boolean;
  error?: string;
}

export interface TavoListItem {
  id: string;
  errorCode?: string;
  errorDetail?: string;
}

export interface TavoListResult {
  items: TavoListItem[];
  verifying: string | null;
  pendingVerification: string[];
  moving: string[];
  uploadEnabled?: string[];
  downloadEnabled?: string[];
}

export interface CreateTavoOptions {
  name?: string;
  description?: string;
  tavoFile?: string;
  addToSharing?: true;
  addToDownloading?: true;
  chunkSize?: number;
  algorithm?: string;
  threads?: number;
  minifyJSON?: boolean;
  compress?: boolean;
}

export interface CreateTavoResult {
  tavoID: string;
  tavoFile?: string;
}

export interface ImportOptions {
  overwrite?: boolean;
  enableSharing?: boolean;
  enableDownloading?: boolean;
}

export interface NodeInfo {
  peerID: string;
  addresses: string[];
}

export interface ActiveTransfer {
  tavoID: string;
  type: "downloading" | "uploading";
  peers: number;
  bytesPerSecond: number;
}

export interface UsageInfo {
  used: number;
  total: number;
}

export interface CpuInfo {
  usage: number;
}

export interface RelayStats {
  reservations: number;
  activeTunnels: number;
  downloadSpeed: number;
  uploadSpeed: number;
}

export interface PeerCount {
  networkID: string;
  count: number;
}

export interface TransferPeer {
  peerID: string;
  connectionType: "DIRECT" | "RELAY" | "DCUtR";
  currentFile: string;
  downloadSpeed: number;
  uploadSpeed: number;
  havePercent: number | null;
  lastActivity: number;
  stale: boolean;
  totalDownloaded: number;
  totalUploaded: number;
}

export interface TavoIdPayload {
  tavoID: string;
}

export interface VerifyPayload extends TavoIdPayload {
  reset?: boolean;
  queued?: boolean;
  started?: boolean;
  done?: boolean;
  filePath?: string;
  verifiedChunks?: number;
}

export interface MoveProgressPayload extends TavoIdPayload {
  type: "file-list" | "file" | "chunk" | (string & {});
  totalBytes?: number;
  completedBytes?: number;
  files?: { path: string; size: number }[];
  path?: string;
  fileSize?: number;
  fileBytes?: number;
}

export interface CreateProgressPayload {
  type: "file-list" | "chunk" | "file" | (string & {});
  files?: { path: string; size: number; chunks: number }[];
  path?: string;
  current?: number;
}

export interface DownloadProgressPayload extends TavoIdPayload {
  filePath: string;
  allocatingFile?: string;
  allocatingFileProgress?: number;
  fileDownloadedChunks?: number;
  downloadedChunks: number;
  totalChunks: number;
  peers: number;
  bytesPerSecond: number;
}

export interface TransferErrorPayload extends TavoIdPayload {
  error: string;
  errorDetail?: string;
}

// Payloads of the events the engine pushes after "events.subscribe".
export interface EngineEvents {
  "tavos:add": Tavo;
  "tavos:remove": TavoIdPayload;
  "tavos:verify": VerifyPayload;
  "tavos:move": TavoIdPayload & { directory: string };
  "tavos:move:status": TavoIdPayload & { moving: boolean };
  "tavos:move:progress": MoveProgressPayload;
  "tavos.create:progress": CreateProgressPayload;
  "transfer.download:progress": DownloadProgressPayload;
  "transfer.download:enabled": TavoIdPayload;
  "transfer.download:disabled": TavoIdPayload;
  "transfer.download:complete": TavoIdPayload & { downloadDir: string };
  "transfer.download:error": TransferErrorPayload;
  "transfer.download:retrying": TavoIdPayload & { errorCode: string; retryCount: number; maxRetries: number };
  "transfer.download:resumed": TavoIdPayload;
  "transfer.upload:progress": TavoIdPayload & { uploadedChunks: number; peers: number; bytesPerSecond: number };
  "transfer.upload:enabled": TavoIdPayload;
  "transfer.upload:disabled": TavoIdPayload;
  "transfer.upload:stopped": TavoIdPayload;
  "transfer.upload:error": TransferErrorPayload;
  "transfer.recovery:scheduled": TavoIdPayload & { retryCount: number; delayMs: number };
  "transfer.recovery:attempting": TavoIdPayload;
  "transfer.recovery:recovered": TavoIdPayload;
  "transfer.peers": TavoIdPayload & { peers: TransferPeer[] };
  "tavonets:joined": { name: string };
  "tavonets:left": { name: string };
  "internet:status": { online: boolean };
  "peers:count": PeerCount[];
  "system:ram": UsageInfo;
  "system:storage": UsageInfo;
  "system:cpu": CpuInfo;
  "relay:stats": RelayStats;
}

export type EngineEventName = keyof EngineEvents;
