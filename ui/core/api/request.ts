export type Params = Record<string, unknown>;
export type Request = <T = unknown>(method: string, params?: Params) => Promise<T>;

// Arguments a caller left out never reach the wire as keys.
export function compactParams(params: Params): Params {
  return Object.fromEntries(Object.entries(params).filter(([, value]) => value !== undefined));
}
