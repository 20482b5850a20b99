import { sgrToHtml } from "./sgr";

export interface ConsoleElements {
  output: HTMLElement;
  status: HTMLElement;
  autoScrollButton: HTMLElement;
}

export interface ConsoleView {
  append(text: string, isError: boolean): void;
  clear(): void;
  toggleAutoScroll(): void;
  setStatus(text: string): void;
}

// The console's output list, line count and auto-scroll flag over the page's elements.
export function makeConsoleView(elements: ConsoleElements): ConsoleView {
  let autoScroll = true;
  let lines = 0;
  const setStatus = (text: string) => {
    elements.status.textContent = text;
  };
  return {
    append(text, isError) {
      const line = document.createElement("div");
      line.className = isError ? "line-stderr" : "line-stdout";
      line.innerHTML = sgrToHtml(text);
      elements.output.appendChild(line);
      lines += 1;
      if (autoScroll) elements.output.scrollTop = elements.output.scrollHeight;
      setStatus(`${lines} lines`);
    },
    clear() {
      elements.output.replaceChildren();
      lines = 0;
      setStatus("Cleared");
    },
    toggleAutoScroll() {
      autoScroll = !autoScroll;
      elements.autoScrollButton.textContent = `Auto-scroll: ${autoScroll ? "ON" : "OFF"}`;
    },
    setStatus,
  };
}
