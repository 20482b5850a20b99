import { makeDatasetsApi } from "./api/datasets-api";
import { makeFsApi } from "./api/fs-api";
import { compactParams, type Params } from "./api/request";
import { makeSettingsApi } from "./api/settings-api";
import { makeTavonetsApi } from "./api/tavonets-api";
import { makeTavosApi } from "./api/tavos-api";
import { makeTransferApi } from "./api/transfer-api";
import { backend, type BackendClient, type EventListener, type WildcardListener } from "./backend-client";
import type { EngineEventName, EngineEvents } from "./types";

type Listener<K extends string> = K extends EngineEventName ? (data: EngineEvents[K]) => void : EventListener;

// The engine's operations grouped by namespace; every method returns the client's promise.
export class BackendApi {
  readonly datasets;
  readonly fs;
  readonly settings;
  readonly tavonets;
  readonly tavos;
  readonly transfer;

  constructor(readonly client: BackendClient) {
    const request = <T>(method: string, params: Params = {}) => this.call<T>(method, params);
    this.datasets = makeDatasetsApi(request);
    this.fs = makeFsApi(request);
    this.settings = makeSettingsApi(request);
    this.tavonets = makeTavonetsApi(request);
    this.tavos = makeTavosApi(request);
    this.transfer = makeTransferApi(request);
  }

  call<T = unknown>(method: string, params: Params = {}): Promise<T> {
    return this.client.call<T>(method, compactParams(params));
  }

  on(event: "*", listener: WildcardListener): () => void;
  on<K extends string>(event: K, listener: Listener<K>): () => void;
  on(event: string, listener: EventListener | WildcardListener): () => void {
    return this.client.on(event, listener as EventListener);
  }

  off(event: "*", listener: WildcardListener): void;
  off<K extends string>(event: K, listener: Listener<K>): void;
  off(event: string, listener: EventListener | WildcardListener): void {
    this.client.off(event, listener as EventListener);
  }

  // Subscriptions belong to the current connection; the on-connect sequence renews them.
  subscribe(...events: string[]): Promise<unknown> {
    return this.call("events.subscribe", { events });
  }

  unsubscribe(...events: string[]): Promise<unknown> {
    return this.call("events.unsubscribe", { events });
  }
}

export const api = new BackendApi(backend);
