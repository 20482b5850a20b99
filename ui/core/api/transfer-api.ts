import type { Request } from "./request";

export function makeTransferApi(request: Request) {
  return {
    download: (networkID: string, tavoPath: string) => request<unknown>("transfer.download", { networkID, tavoPath }),
  };
}
