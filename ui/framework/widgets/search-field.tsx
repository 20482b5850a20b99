import type { JSX } from "solid-js";
import { translate } from "../../core/i18n";
import type { ItemPos } from "../focus/positions";
import { InputField, type InputFieldHandle } from "./input-field";
import "./search-field.css";

export interface SearchFieldHandle {
  /** Starts typing, or stops it when the field is being typed in already. */
  toggleFocus: () => void;
}

export interface SearchFieldProps {
  value?: string;
  selected?: boolean;
  position?: ItemPos;
  onchange?: (value: string) => void;
  handle?: (handle: SearchFieldHandle) => void;
}

export function SearchField(props: SearchFieldProps): JSX.Element {
  let field: InputFieldHandle | undefined;
  const toggleFocus = () => {
    const el = field?.element();
    if (el && document.activeElement === el) field?.blur();
    else field?.focus();
  };
  props.handle?.({ toggleFocus });
  return (
    <div class="search-field">
      <InputField
        value={props.value}
        placeholder={`${translate("common.search")} ...`}
        fontSize="2vh"
        padding="1vh 1.5vh"
        selected={props.selected}
        position={props.position}
        onchange={props.onchange}
        handle={(h) => (field = h)}
        flex
      />
    </div>
  );
}
