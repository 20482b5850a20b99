import type { JSX } from "solid-js";

export function GallerySection(props: {
  title: string;
  children: JSX.Element;
}): JSX.Element {
  return (
    <section class="gallery-section">
      <h2>{props.title}</h2>
      <div class="gallery-items">{props.children}</div>
    </section>
  );
}
