// The native shell's bridge; present only when the page runs inside the shell.
export type HostCommand = "app_quit" | "app_restart" | "app_shutdown" | "app_fullscreen";
export type HostEvent = "backend-stdout" | "backend-stderr";

export function hostBridge(): HostBridgeApi | undefined {
  return globalThis.window?.HostBridge;
}

export function insideShell(): boolean {
  return hostBridge() !== undefined;
}

export function invokeHost(command: HostCommand): Promise<null> {
  const bridge = hostBridge();
  if (!bridge) return Promise.reject(new Error(`host command ${command} needs the native shell`));
  return bridge.invoke(command);
}

export function listenHost<T = unknown>(event: HostEvent, handler: (payload: T) => void): Promise<void> {
  const bridge = hostBridge();
  if (!bridge) return Promise.reject(new Error(`host event ${event} needs the native shell`));
  return bridge.listen<T>(event, (message) => handler(message.payload));
}
