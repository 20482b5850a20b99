import { errorMessageKeys, type ErrorCode } from "./error-codes";
import { translateNow } from "./i18n/translate";

export class ApiError extends Error {
  readonly code: ErrorCode | string;
  // Declared only, so an error without a detail carries no `detail` key at all.
  declare readonly detail?: string;

  constructor(code: ErrorCode | string, detail?: string, message?: string) {
    super(message ?? (detail ? `${code}: ${detail}` : code));
    this.name = "ApiError";
    this.code = code;
    if (detail !== undefined) this.detail = detail;
  }

  // An engine error response: the message is the bare code, the detail travels separately.
  static fromResponse(code: string, detail: unknown): ApiError {
    return new ApiError(code, typeof detail === "string" ? detail : undefined, code);
  }
}

export function withDetail(prefix: string, detail?: string | null): string {
  return detail ? `${prefix}: ${detail}` : prefix;
}

function codeOf(error: Error): string | undefined {
  const code: unknown = (error as { code?: unknown }).code;
  return typeof code === "string" && code !== "" ? code : undefined;
}

function detailOf(error: Error): string | undefined {
  const detail: unknown = (error as { detail?: unknown }).detail;
  return typeof detail === "string" && detail !== "" ? detail : undefined;
}

function fillDetail(template: string, detail: string | undefined): string {
  if (detail !== undefined) return template.replaceAll("{detail}", detail);
  return template.replace(/:\s*\{detail\}/, "");
}

// The one rule by which any failure becomes a sentence in the current language.
export function errorMessage(error: unknown): string {
  if (!(error instanceof Error)) return String(error);
  const code = codeOf(error);
  if (code === undefined) return error.message;
  const detail = detailOf(error);
  const key = errorMessageKeys[code as ErrorCode];
  const text = key === undefined ? undefined : translateNow(key);
  if (text === undefined || text === `{${key}}`) return withDetail(code, detail);
  return fillDetail(text, detail);
}
