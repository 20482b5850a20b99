import type { Request } from "./request";

export function makeDatasetsApi(request: Request) {
  return {
    getDatasets: () => request<unknown>("datasets.getDatasets"),
    getDataset: (id: string) => request<unknown>("datasets.getDataset", { id }),
  };
}
