import type { JSX } from "solid-js";
import { translate } from "../../../core/i18n";
import type { AreaController } from "../../../framework/focus/focus-area";
import { Button } from "../../../framework/widgets/button";
import { Row } from "../../../framework/widgets/row";
import type { ProductVariant } from "./catalogue";

/** A variant's name and size with its two buttons; the row lights up while either button is selected. */
export function VariantRow(props: { variant: ProductVariant; row: number; area: AreaController }): JSX.Element {
  return (
    <Row selected={props.area.isYSelected(props.row)}>
      <div class="variant-row" data-variant={props.variant.id}>
        <div class="variant-text">
          <div class="variant-name">{props.variant.name}</div>
          <div class="variant-size">
            {translate("common.size")}: {props.variant.size}
          </div>
        </div>
        <div class="variant-buttons">
          <Button label={translate("library.product.download")} position={[0, props.row]} />
          <Button label={translate("library.product.play")} position={[1, props.row]} />
        </div>
      </div>
    </Row>
  );
}
