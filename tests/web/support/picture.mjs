// Reading the globe's picture (harness.mjs's picture()) as a user sees it.
import {readFileSync} from 'node:fs';

// What counts as background, text, sea and land: the bounds every pixel
// judge of the tests reads, the C++ ones too.
const bounds = JSON.parse(readFileSync(new URL('../../support/pixel_kinds.json', import.meta.url), 'utf8'));

const within = (pixel, low, high) => pixel.every((v, i) => v >= low[i] && v <= high[i]);

// Land colours lie on the line from the coast's colour to the peak's;
// shading between two land vertices stays on it, a blend with sea does not.
const {coast, peak, off_line: offLine, past_ends: pastEnds} = bounds.land;
const along = peak.map((v, i) => v - coast[i]);
const length = along.reduce((sum, v) => sum + v * v, 0);
function onLandLine(pixel) {
  const t = pixel.reduce((sum, v, i) => sum + (v - coast[i]) * along[i], 0) / length;
  return t >= -pastEnds && t <= 1 + pastEnds &&
         pixel.every((v, i) => Math.abs(v - (coast[i] + t * along[i])) <= offLine);
}

// 'background' (the black around the globe), 'text' (the white overlay),
// 'sea', 'land', or 'other' (a blend of sea and land along a coast).
export function classify(pixel) {
  if (within(pixel, [0, 0, 0], bounds.background.max)) return 'background';
  if (within(pixel, bounds.text.min, [255, 255, 255])) return 'text';
  if (within(pixel, bounds.sea.min, bounds.sea.max)) return 'sea';
  return onLandLine(pixel) ? 'land' : 'other';
}

export const isSea = (pixel) => classify(pixel) === 'sea';
export const isLand = (pixel) => classify(pixel) === 'land';
export const isWhite = (pixel) => classify(pixel) === 'text';
const isBlack = (pixel) => classify(pixel) === 'background';

export function count(picture, predicate, {top = 0, bottom = picture.height} = {}) {
  let n = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < picture.width; ++x) n += predicate(picture.at(x, y)) ? 1 : 0;
  }
  return n;
}

// The globe's silhouette across its middle rows, below the overlay line.
export function silhouette(picture) {
  let left = picture.width, right = -1;
  for (let y = picture.height / 2 - 40; y < picture.height / 2 + 40; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if (isBlack(picture.at(x, y))) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  return {left, right, centre: (left + right) / 2, width: right - left + 1};
}

// The white overlay line in the upper part of the picture: its box, and the
// blank gaps between its runs of inked columns, left to right.
export function overlayLine(picture, {top = 0, bottom = 120} = {}) {
  const inked = [];
  let minY = Infinity, maxY = -1;
  for (let x = 0; x < picture.width; ++x) {
    let any = false;
    for (let y = top; y < bottom; ++y) {
      if (!isWhite(picture.at(x, y))) continue;
      any = true;
      minY = Math.min(minY, y);
      maxY = Math.max(maxY, y);
    }
    inked.push(any);
  }
  const first = inked.indexOf(true);
  const last = inked.lastIndexOf(true);
  const gaps = [];
  for (let x = first, gap = 0; x <= last; ++x) {
    if (inked[x]) {
      if (gap > 0) gaps.push(gap);
      gap = 0;
    } else {
      ++gap;
    }
  }
  return {left: first, right: last, top: minY, bottom: maxY, gaps};
}

// How many pixels differ between two pictures of the same size.
export function difference(a, b) {
  let n = 0;
  for (let i = 0; i < a.bytes.length; i += 4) {
    if (a.bytes[i] !== b.bytes[i] || a.bytes[i + 1] !== b.bytes[i + 1] || a.bytes[i + 2] !== b.bytes[i + 2]) ++n;
  }
  return n;
}
