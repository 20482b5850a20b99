// What the numeric setters do with a value the screens parsed; empty means missing or not a number.
export type NumericInput = number | string | null | undefined;

const defaultIncomingPort = 9090;

function toNumber(input: NumericInput): number | undefined {
  if (input === null || input === undefined) return undefined;
  if (typeof input === "string" && input.trim() === "") return undefined;
  const value = Number(input);
  return Number.isFinite(value) ? value : undefined;
}

export function incomingPortRule(input: NumericInput): number {
  const value = toNumber(input);
  const port = value === undefined || value === 0 ? defaultIncomingPort : value;
  return Math.min(65535, Math.max(1, port));
}

// Peer, speed and relay limits, where 0 means unlimited.
export function limitRule(input: NumericInput): number {
  const value = toNumber(input);
  return value === undefined || value < 0 ? 0 : value;
}

// Seconds a toast stays; 0 keeps it until closed.
export function timeoutRule(input: NumericInput): number {
  const value = toNumber(input);
  return value === undefined || value < 0 ? 0 : value;
}

export function volumeRule(input: NumericInput): number {
  const value = toNumber(input);
  return value === undefined ? 0 : Math.min(100, Math.max(0, value));
}
