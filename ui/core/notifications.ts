import { createSignal, untrack } from "solid-js";
import { notificationTimeout } from "./settings/state";

export type ToastType = "info" | "success" | "warning" | "error";

export interface Toast {
  id: number;
  text: string;
  type: ToastType;
}

const [notifications, setNotifications] = createSignal<readonly Toast[]>([]);
export { notifications };

let nextId = 0;

export function dismissToast(id: number): void {
  setNotifications((list) => list.filter((toast) => toast.id !== id));
}

// The lifetime is fixed when the toast is raised; a later settings change leaves it alone.
export function showToast(text: string, type: ToastType = "info"): Toast {
  const toast: Toast = { id: nextId++, text, type };
  setNotifications((list) => [...list, toast]);
  const seconds = untrack(notificationTimeout);
  if (seconds > 0) setTimeout(() => dismissToast(toast.id), seconds * 1000);
  return toast;
}
