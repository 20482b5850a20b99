import { ApiError } from "./api-error";

export { withDetail } from "./api-error";
import { ErrorCode } from "./error-codes";

export const checksumAlgorithms = [
  "sha256",
  "sha384",
  "sha512",
  "sha512-256",
  "sha3-256",
  "sha3-384",
  "sha3-512",
  "blake2b256",
  "blake2b512",
  "blake2s256",
] as const;
export type ChecksumAlgorithm = (typeof checksumAlgorithms)[number];
export const defaultChecksumAlgorithm: ChecksumAlgorithm = "sha256";

const sizePattern = /^(\d+(?:\.\d+)?)\s*([KMGTPEZY])?B?$/;
const sizeUnits = "KMGTPEZY";

// "1.5K" → 1536; numbers pass unchanged; anything else throws INVALID_SIZE_FORMAT.
export function parseSize(value: number | string): number {
  if (typeof value === "number") return value;
  const match = sizePattern.exec(value.trim().toUpperCase());
  if (!match) throw new ApiError(ErrorCode.INVALID_SIZE_FORMAT);
  const amount = Number(match[1]);
  const unit = match[2];
  const power = unit ? sizeUnits.indexOf(unit) + 1 : 0;
  return Math.trunc(amount * 1024 ** power);
}

const formatSteps = [
  { limit: 1024 ** 2, divisor: 1024, unit: "KB" },
  { limit: 1024 ** 3, divisor: 1024 ** 2, unit: "MB" },
] as const;

export function formatSize(bytes?: number | null): string {
  if (bytes === undefined || bytes === null) return "—";
  if (bytes < 1024) return `${bytes} B`;
  const step = formatSteps.find((candidate) => bytes < candidate.limit);
  if (step) return `${(bytes / step.divisor).toFixed(2)} ${step.unit}`;
  return `${(bytes / 1024 ** 3).toFixed(2)} GB`;
}

export function sanitizeName(name: string): string {
  return name
    .replace(/[<>:"/\\|?*]/g, "")
    .replace(/\s+/g, " ")
    .trim();
}

export function isGzipName(path: string): boolean {
  const lower = path.toLowerCase();
  return lower.endsWith(".gz") || lower.endsWith(".gzip");
}

export interface SplitPath {
  directory: string;
  fileName?: string;
}

export function splitPath(text: string, fallbackDirectory = ""): SplitPath {
  const path = text.trim();
  if (path === "") return { directory: fallbackDirectory };
  const at = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  if (at < 0) return { directory: fallbackDirectory, fileName: path };
  const directory = path.slice(0, at) || path.charAt(at);
  const fileName = path.slice(at + 1);
  return fileName ? { directory, fileName } : { directory };
}

function endsWithSeparator(path: string): boolean {
  return path.endsWith("/") || path.endsWith("\\");
}

export function joinPath(directory: string, name: string): string {
  const separator = directory.includes("\\") ? "\\" : "/";
  const base = endsWithSeparator(directory) ? directory.slice(0, -1) : directory;
  return `${base}${separator}${name}`;
}

export function ensureTrailingSeparator(path: string): string {
  if (path === "" || endsWithSeparator(path)) return path;
  return `${path}/`;
}

export function shortenId(id: string, maxLength = 16): string {
  if (id.length <= maxLength) return id;
  return `${id.slice(0, 6)}...${id.slice(-6)}`;
}
