import { Show, type JSX } from "solid-js";
import { footerVisible } from "../../core/settings";
import { Footer } from "../footer/footer";
import { DrawnCursor } from "../input/drawn-cursor";
import { NotificationList } from "../widgets/notification-list";
import { Breadcrumb } from "./breadcrumb";
import { ContentRegion } from "./content-region";
import { Header } from "./header";
import "./main-page.css";

/** Header, trail, the current screen and the footer, in a column that never scrolls itself. */
export function MainPage(): JSX.Element {
  return (
    <>
      <div class="main-page" data-main-page>
        <DrawnCursor />
        <Header />
        <Breadcrumb />
        <ContentRegion />
        <Show when={footerVisible()}>
          <Footer />
        </Show>
      </div>
      <NotificationList />
    </>
  );
}
