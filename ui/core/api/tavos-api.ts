import type {
  CreateTavoOptions,
  CreateTavoResult,
  ImportOptions,
  SuccessResult,
  Tavo,
  TavoListResult,
  TavoManifest,
} from "../types";
import type { Request } from "./request";

// Exports never name a compression algorithm: the engine's default applies.
export function makeTavosApi(request: Request) {
  return {
    list: (sortBy?: string, sortOrder?: "asc" | "desc") => request<TavoListResult>("tavos.list", { sortBy, sortOrder }),
    get: (tavoID: string) => request<Tavo | null>("tavos.get", { tavoID }),
    create: (dataPath: string, options: CreateTavoOptions = {}) =>
      request<CreateTavoResult>("tavos.create", { dataPath, ...options }),
    stopCreate: () => request<unknown>("tavos.stopCreate"),
    delete: (tavoID: string, deleteTAVO: boolean, deleteData: boolean) =>
      request<unknown>("tavos.delete", { tavoID, deleteTAVO, deleteData }),
    move: (tavoID: string, newDirectory: string, moveData: boolean, createSubdirectory: boolean) =>
      request<unknown>("tavos.move", { tavoID, newDirectory, moveData, createSubdirectory }),
    parseFromFile: (filePath: string) => request<TavoManifest[]>("tavos.parseFromFile", { filePath }),
    parseFromJSON: (json: string) => request<TavoManifest[]>("tavos.parseFromJSON", { json }),
    parseFromURL: (url: string) => request<TavoManifest[]>("tavos.parseFromURL", { url }),
    importFromJSON: (json: string, downloadPath: string, options: ImportOptions = {}) =>
      request<unknown>("tavos.importFromJSON", { json, downloadPath, ...options }),
    importFromFile: (filePath: string, downloadPath: string, options: ImportOptions = {}) =>
      request<unknown>("tavos.importFromFile", { filePath, downloadPath, ...options }),
    importFromURL: (url: string, downloadPath: string, options: ImportOptions = {}) =>
      request<unknown>("tavos.importFromURL", { url, downloadPath, ...options }),
    exportToFile: (tavoID: string, filePath: string, minifyJSON?: boolean, compress?: boolean) =>
      request<SuccessResult>("tavos.exportToFile", { tavoID, filePath, minifyJSON, compress }),
    exportAllToFile: (filePath: string, minifyJSON?: boolean, compress?: boolean) =>
      request<SuccessResult>("tavos.exportAllToFile", { filePath, minifyJSON, compress }),
    verify: (tavoID: string) => request<unknown>("tavos.verify", { tavoID }),
    verifyAll: () => request<unknown>("tavos.verifyAll"),
    stopVerify: (tavoID: string) => request<unknown>("tavos.stopVerify", { tavoID }),
    stopVerifyAll: () => request<unknown>("tavos.stopVerifyAll"),
    backup: () => request<unknown>("tavos.backup"),
  };
}
