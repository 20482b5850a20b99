// Development page showing every widget in its states, for looking at them side by side. Not part of
// the application: only the visual check and developers open it (see ui/e2e/gallery.test.ts).
import { render } from "solid-js/web";
import { initLanguage } from "../../core/i18n";
import { writeNotificationTimeout } from "../../core/settings/state";
import "../theme/theme.css";
import { Gallery } from "./gallery";

writeNotificationTimeout(0);
const dialog =
  new URLSearchParams(window.location.search).get("dialog") ?? undefined;
void initLanguage("en").finally(() => {
  const root = document.getElementById("root");
  if (root) render(() => <Gallery dialog={dialog} />, root);
});
