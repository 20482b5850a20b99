export interface LibraryItem {
  id: number;
  title: string;
}

export interface ProductVariant {
  id: number;
  name: string;
  size: string;
}

const imageService = "https://picsum.photos";

/** The placeholder catalogue: the same 200 numbered items in every category. */
export const libraryItems: readonly LibraryItem[] = Array.from({ length: 200 }, (_, i) => ({
  id: i + 1,
  title: `Item ${i + 1}`,
}));

const variantSizes: readonly [resolution: string, size: string][] = [
  ["240p", "218.32 MB"],
  ["480p", "780.12 MB"],
  ["720p", "2.72 GB"],
  ["1080p", "10.5 GB"],
  ["2160p", "26.81 GB"],
  ["4320p", "68.27 GB"],
];

export function productVariants(title: string): ProductVariant[] {
  return variantSizes.map(([resolution, size], i) => ({ id: i + 1, name: `${title} - ${resolution}`, size }));
}

export function cardImageURL(id: number): string {
  return `${imageService}/seed/${id}/400/225`;
}

export function productImageURL(id: number): string {
  return `${imageService}/seed/${id}/800/450`;
}
