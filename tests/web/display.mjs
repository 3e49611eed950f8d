// Reads the seven-segment display back from its pixels: each cell of the 120 x 20 image is
// W = 12 wide at a pitch of 15; one pixel inside each segment tells whether it is lit.
const Height = 20, CellWidth = 12, Pitch = 15, Half = 10;

// Where to look for each segment (1 top, 2 upper left, 3 lower left, 4 bottom, 5 lower right,
// 6 upper right, 7 middle) and the dot, relative to the cell's left edge.
const probes = [
  [6, 0], [0, 5], [0, 15], [6, Height - 1], [CellWidth, 15], [CellWidth, 5], [6, Half - 1],
];
const dotProbe = [CellWidth - 2, Height - 3];

const glyphs = {
  '1111110': '0', '0000110': '1', '1011011': '2', '1001111': '3', '0100111': '4',
  '1101101': '5', '1111101': '6', '1000110': '7', '1111111': '8', '1101111': '9',
  '0000001': '-', '0001000': '_', '0000000': ' ',
};

function lit(pixels, width, x, y) {
  if (x < 0 || x >= width || y < 0 || y >= Height) return false;
  const i = (y * width + x) * 4;
  return pixels[i] === 0 && pixels[i + 1] === 255 && pixels[i + 2] === 0;
}

// The characters shown, trailing empty cells dropped; "?" for a pattern that is no glyph.
export function decodeDisplay(pixels, width, height) {
  if (height !== Height) throw new Error(`display height ${height}, expected ${Height}`);
  let text = '';
  for (let x = 0; x + CellWidth <= width; x += Pitch) {
    const bits = probes.map(([dx, dy]) => (lit(pixels, width, x + dx, dy) ? '1' : '0')).join('');
    const dot = lit(pixels, width, x + dotProbe[0], dotProbe[1]);
    if (dot && bits === '0000000') text += '.';
    else text += dot ? '?' : (glyphs[bits] ?? '?');
  }
  return text.trimEnd();
}
