declare const __BUILD_DATE__: string;
declare const __BUILD_COMMIT__: string;

interface HostBridgeEvent<T = unknown> {
  payload: T;
}

interface HostBridgeApi {
  invoke(name: string): Promise<null>;
  listen<T = unknown>(name: string, handler: (event: HostBridgeEvent<T>) => void): Promise<void>;
}

interface Window {
  __BACKEND_PORT__?: number;
  __BACKEND_SECRET__?: string;
  HostBridge?: HostBridgeApi;
}
