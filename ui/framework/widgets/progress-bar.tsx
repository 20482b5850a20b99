import { Show, type JSX } from "solid-js";
import "./progress-bar.css";

export interface ProgressBarProps {
  /** Percent; clamped to 0–100. */
  progress: number;
  decimals?: number;
  showText?: boolean;
  height?: string;
  fontSize?: string;
  backgroundColor?: string;
  color?: string;
  animated?: boolean;
  width?: string;
}

export function clampProgress(progress: number): number {
  return Number.isFinite(progress) ? Math.min(100, Math.max(0, progress)) : 0;
}

/** A striped bar; its text reads in the fill colour over the empty part and inverted over the fill. */
export function ProgressBar(props: ProgressBarProps): JSX.Element {
  const value = () => clampProgress(props.progress);
  const text = () => `${value().toFixed(props.decimals ?? 2)}%`;
  const background = () =>
    props.backgroundColor ?? "var(--secondary-background)";
  const fill = () => props.color ?? "var(--primary-foreground)";
  return (
    <div
      class="progress-bar"
      role="progressbar"
      aria-valuenow={value()}
      style={{
        height: props.height ?? "2vh",
        width: props.width,
        "font-size": props.fontSize ?? "1.4vh",
        background: background(),
      }}
    >
      <div
        class="progress-bar-fill"
        classList={{ animated: props.animated ?? false }}
        style={{ width: `${value()}%`, "background-color": fill() }}
      />
      <Show when={props.showText ?? true}>
        <span class="progress-bar-text" style={{ color: fill() }}>
          {text()}
        </span>
        <span
          class="progress-bar-text"
          style={{
            color: background(),
            "clip-path": `inset(0 ${100 - value()}% 0 0)`,
          }}
        >
          {text()}
        </span>
      </Show>
    </div>
  );
}
