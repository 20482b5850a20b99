import { render } from "solid-js/web";
import { initLanguage } from "./core/i18n";
import { RootPage } from "./framework/app/root-page";
import "./framework/theme/theme.css";
import "./framework/app/page.css";

const root = document.getElementById("root");
if (!root) throw new Error("index.html lacks the #root element");
void initLanguage();
render(() => <RootPage />, root);
