import { createSignal } from "solid-js";
import { translateNow, whenTranslated } from "./i18n/translate";
import { showToast, type ToastType } from "./notifications";

export interface ConnectionState {
  connected: boolean;
}

const disconnectNoticeDelayMs = 3000;

// Tells the user about connection changes without flooding them: a short outage (an engine restart)
// shows only the reconnection, a long one a disconnect notice about every few seconds.
export function makeConnectionNotices(
  setConnected: (value: boolean) => void,
  toast: (text: string, type: ToastType) => void = showToast,
) {
  let reportedBefore = false;
  const notify = (key: string, type: ToastType) => whenTranslated(() => toast(translateNow(key), type));
  let noticeTimer: ReturnType<typeof setTimeout> | undefined;

  const cancelNotice = () => {
    clearTimeout(noticeTimer);
    noticeTimer = undefined;
  };

  const armNotice = () => {
    noticeTimer = setTimeout(() => {
      noticeTimer = undefined;
      notify("common.backendDisconnected", "warning");
    }, disconnectNoticeDelayMs);
  };

  const report = (state: ConnectionState) => {
    setConnected(state.connected);
    if (state.connected) {
      cancelNotice();
      if (reportedBefore) notify("common.reconnected", "success");
    } else if (reportedBefore && noticeTimer === undefined) {
      armNotice();
    }
    reportedBefore = true;
  };

  const error = () => {
    notify("common.websocketError", "error");
  };

  return { report, error };
}

const [connected, setConnected] = createSignal(false);
export { connected };
export const connectionNotices = makeConnectionNotices(setConnected);
