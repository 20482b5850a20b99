import type { FsExistsResult, FsInfo, FsListResult, SuccessResult } from "../types";
import type { Request } from "./request";

export function makeFsApi(request: Request) {
  return {
    info: () => request<FsInfo>("fs.info"),
    list: (path: string) => request<FsListResult>("fs.list", { path }),
    readText: async (path: string) => (await request<{ content: string }>("fs.readText", { path })).content,
    readCompressed: async (path: string, algorithm = "gzip") =>
      (await request<{ content: string }>("fs.readCompressed", { path, algorithm })).content,
    writeText: (path: string, content: string) => request<SuccessResult>("fs.writeText", { path, content }),
    writeCompressed: (path: string, content: string, algorithm = "gzip") =>
      request<unknown>("fs.writeCompressed", { path, content, algorithm }),
    exists: (path: string) => request<FsExistsResult>("fs.exists", { path }),
    mkdir: (path: string) => request<unknown>("fs.mkdir", { path }),
    rename: (path: string, newName: string) => request<unknown>("fs.rename", { path, newName }),
    delete: (path: string) => request<unknown>("fs.delete", { path }),
    open: (path: string) => request<unknown>("fs.open", { path }),
  };
}
