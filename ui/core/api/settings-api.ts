import type { Request } from "./request";

export function makeSettingsApi(request: Request) {
  return {
    list: () => request<Record<string, unknown>>("settings.list"),
    getDefaults: () => request<Record<string, unknown>>("settings.getDefaults"),
    set: (path: string, value: unknown) => request<unknown>("settings.set", { path, value }),
    get: (path: string) => request<unknown>("settings.get", { path }),
    reset: () => request<unknown>("settings.reset"),
  };
}
