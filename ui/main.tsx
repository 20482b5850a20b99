import { render } from "solid-js/web";
import { createSignal } from "solid-js";

// Minimal start page until the application shell lands: shows whether the engine answers.
function Root() {
  const port = window.__BACKEND_PORT__ ?? 1158;
  const url = `ws://localhost:${port}`;
  const [up, setUp] = createSignal(false);
  const connect = () => {
    const protocols = window.__BACKEND_SECRET__ ? [window.__BACKEND_SECRET__] : [];
    const ws = new WebSocket(url, protocols);
    ws.onopen = () => setUp(true);
    ws.onclose = () => {
      setUp(false);
      setTimeout(connect, 2000);
    };
  };
  connect();
  return <p>{up() ? "Connected" : `Connecting to ${url}…`}</p>;
}

render(() => <Root />, document.getElementById("root")!);
