import type { ConsoleView } from "./console-view";

// Resolves with the host bridge once the shell has provided it, checking every 10 ms.
export function waitForHostBridge(
  target: Window = window,
): Promise<HostBridgeApi> {
  return new Promise((resolve) => {
    const check = () => {
      if (target.HostBridge) resolve(target.HostBridge);
      else setTimeout(check, 10);
    };
    check();
  });
}

// Subscribes to the engine's output streams, standard output first.
export async function connectConsole(
  view: ConsoleView,
  target: Window = window,
): Promise<void> {
  const bridge = await waitForHostBridge(target);
  await bridge.listen<string>("backend-stdout", (event) =>
    view.append(event.payload, false),
  );
  await bridge.listen<string>("backend-stderr", (event) =>
    view.append(event.payload, true),
  );
  view.setStatus("Connected, waiting for output...");
}
