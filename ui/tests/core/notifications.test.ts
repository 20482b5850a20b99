import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dismissToast, notifications, showToast } from "../../core/notifications";
import { writeNotificationTimeout } from "../../core/settings/state";

const texts = () => notifications().map((toast) => toast.text);

beforeEach(() => {
  vi.useFakeTimers();
  for (const toast of notifications()) dismissToast(toast.id);
});
afterEach(() => {
  vi.useRealTimers();
  writeNotificationTimeout(5);
});

describe("toasts", () => {
  it("keep the oldest first and each leaves 5 s after it was raised", () => {
    const first = showToast("one");
    vi.advanceTimersByTime(1000);
    showToast("two", "error");
    vi.advanceTimersByTime(1000);
    showToast("three", "success");
    expect(notifications().map((t) => [t.text, t.type])).toEqual([
      ["one", "info"],
      ["two", "error"],
      ["three", "success"],
    ]);
    expect(notifications().map((t) => t.id)).toEqual([first.id, first.id + 1, first.id + 2]);
    vi.advanceTimersByTime(3000);
    expect(texts()).toEqual(["two", "three"]);
    vi.advanceTimersByTime(1000);
    expect(texts()).toEqual(["three"]);
    vi.advanceTimersByTime(1000);
    expect(texts()).toEqual([]);
  });

  it("stay until closed with a timeout of 0, and a later change leaves shown toasts alone", () => {
    writeNotificationTimeout(0);
    const kept = showToast("kept");
    writeNotificationTimeout(2);
    showToast("short");
    vi.advanceTimersByTime(60000);
    expect(texts()).toEqual(["kept"]);
    dismissToast(kept.id);
    dismissToast(kept.id);
    expect(texts()).toEqual([]);
  });
});
