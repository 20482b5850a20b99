import { createSignal, onCleanup, onMount, type JSX } from "solid-js";
import "./switch.css";

export interface SwitchProps {
  checked?: boolean;
  selected?: boolean;
  disabled?: boolean;
}

/** The on/off slider. It animates changes, but not its first drawing. */
export function Switch(props: SwitchProps): JSX.Element {
  const [animated, setAnimated] = createSignal(false);
  onMount(() => {
    const frame = requestAnimationFrame(() => setAnimated(true));
    onCleanup(() => cancelAnimationFrame(frame));
  });
  return (
    <span
      class="switch"
      role="switch"
      aria-checked={props.checked ?? false}
      classList={{
        checked: props.checked ?? false,
        selected: props.selected ?? false,
        disabled: props.disabled ?? false,
        animated: animated(),
      }}
    >
      <span class="switch-knob" />
    </span>
  );
}
