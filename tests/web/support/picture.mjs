// Reading the globe's picture (harness.mjs's picture()) as a user sees it.

export const isSea = ([r, g, b]) => b > 200 && r < 40 && g < 40;
// From bright green at the coast to brown at the peaks.
export const isLand = ([r, g, b]) => g > 60 && b < 100 && r < 200;
export const isWhite = ([r, g, b]) => r > 240 && g > 240 && b > 240;
const isBlack = ([r, g, b]) => r < 16 && g < 16 && b < 16;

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
