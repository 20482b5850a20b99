import { connectConsole } from "./connect";
import { makeConsoleView } from "./console-view";

function element(id: string): HTMLElement {
  const found = document.getElementById(id);
  if (!found) throw new Error(`debug console: #${id} missing`);
  return found;
}

const view = makeConsoleView({
  output: element("output"),
  status: element("status"),
  autoScrollButton: element("autoscroll"),
});
element("clear").addEventListener("click", () => view.clear());
element("autoscroll").addEventListener("click", () => view.toggleAutoScroll());
void connectConsole(view);
