import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { makeConnectionNotices } from "../../core/connection-notices";
import { setTranslations } from "../../core/i18n/translate";
import { languageFile } from "./support/english";

interface Shown {
  at: number;
  text: string;
  type: string;
}

// Reports at the given milliseconds after page start; returns the toasts with the moment each appeared.
async function run(reports: [at: number, connected: boolean][], until: number) {
  const shown: Shown[] = [];
  const states: boolean[] = [];
  const start = Date.now();
  const notices = makeConnectionNotices(
    (value) => states.push(value),
    (text, type) => shown.push({ at: Date.now() - start, text, type }),
  );
  for (const [at, connected] of reports) {
    await vi.advanceTimersByTimeAsync(at - (Date.now() - start));
    notices.report({ connected });
  }
  await vi.advanceTimersByTimeAsync(until - (Date.now() - start));
  return { shown, states, notices };
}

beforeEach(() => {
  vi.useFakeTimers();
  setTranslations(languageFile("en"));
});

afterEach(() => {
  vi.useRealTimers();
  setTranslations({});
});

describe("connection notices", () => {
  it.each([
    {
      name: "first connection at once: nothing",
      reports: [[0, true]] as [number, boolean][],
      expected: [],
    },
    {
      name: "engine restarted within 3 s: only the reconnection",
      reports: [
        [0, true],
        [5000, false],
        [7000, true],
      ] as [number, boolean][],
      expected: [{ at: 7000, text: "Reconnected to backend", type: "success" }],
    },
    {
      name: "engine down at start and up after 10 s",
      reports: [
        [0, false],
        [2000, false],
        [4000, false],
        [6000, false],
        [8000, false],
        [10000, true],
      ] as [number, boolean][],
      expected: [
        { at: 5000, text: "Backend disconnected", type: "warning" },
        { at: 9000, text: "Backend disconnected", type: "warning" },
        { at: 10000, text: "Reconnected to backend", type: "success" },
      ],
    },
    {
      name: "outage of 3 s and more: the disconnect notice, then the reconnection",
      reports: [
        [0, true],
        [1000, false],
        [5000, true],
      ] as [number, boolean][],
      expected: [
        { at: 4000, text: "Backend disconnected", type: "warning" },
        { at: 5000, text: "Reconnected to backend", type: "success" },
      ],
    },
  ])("$name", async ({ reports, expected }) => {
    const { shown, states } = await run(reports, 20000);
    expect(shown).toEqual(expected);
    expect(states).toEqual(reports.map(([, connected]) => connected));
  });

  it("shows a connection error for every socket error", async () => {
    const { shown, notices } = await run([[0, false]], 0);
    notices.error();
    notices.error();
    expect(shown.map((toast) => [toast.text, toast.type])).toEqual([
      ["Connection error", "error"],
      ["Connection error", "error"],
    ]);
  });
});
