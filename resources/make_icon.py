#!/usr/bin/env python3
"""Draws the program's icon, a green seven-segment "9" lit on black over its dark unlit segments, and writes it as a
Windows icon file with two 24-bit images (16 x 16 and 32 x 32). Run from anywhere:
    python3 resources/make_icon.py           ->  resources/vibrolevel.ico
    python3 resources/make_icon.py --check   exit 0 when the icon file is what the script draws now
The proportions and the digit's segments are read from the display's own platform/components/segment_cell.h,
so the icon looks like one of its cells; only the strokes are kept at least one pixel thick at 16 x 16."""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CELL_HEADER = os.path.join(HERE, "..", "platform", "components", "segment_cell.h")

BLACK = (0, 0, 0)
LIT = (0, 255, 0)
UNLIT = (0, 64, 0)

#    1
#  2   6
#    7
#  3   5
#    4


def read_cell(path=CELL_HEADER):
    """The display's numbers (CellWidthTenths, StrokeDivisor, BevelDivisor) and the segments of "9"."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    numbers = {name: int(value) for name, value in re.findall(r"inline constexpr int (\w+) = (\d+);", text)}
    nine = re.search(r"g\['9'\] = ([^;]+);", text).group(1)
    segments = {int(s) for s in re.findall(r"S(\d)", nine)}
    return numbers, segments


NUMBERS, LIT_SEGMENTS = read_cell()


def segment_lines(seg, x, W, H, t, u):
    """The one-pixel lines (start, end excluded) of a segment, as the display draws them."""
    h = H // 2
    lines = []
    if seg in (1, 4, 7):
        for k in range(u + 1):
            if seg == 1:
                lines.append(((x + 1 + k, k), (x + W - 1 - k, k)))
            elif seg == 4:
                lines.append(((x + 1 + k, H - 1 - k), (x + W - 1 - k, H - 1 - k)))
            else:
                lines.append(((x + 1 + k, h - 1 - k), (x + W - 1 - k, h - 1 - k)))
                lines.append(((x + 1 + k, h + k), (x + W - 1 - k, h + k)))
    else:
        for k in range(t + 1):
            if seg == 2:
                lines.append(((x + k, 1 + k), (x + k, h - 1 - k)))
            elif seg == 3:
                lines.append(((x + k, h + 1 + k), (x + k, H - 1 - k)))
            elif seg == 5:
                lines.append(((x + W - k, h + k), (x + W - k, H - k)))
            else:
                lines.append(((x + W - k, k), (x + W - k, h - k)))
    return lines


def draw(size):
    pixels = [[BLACK] * size for _ in range(size)]
    margin = max(1, size // 8)
    H = size - 2 * margin
    W = H * NUMBERS["CellWidthTenths"] // 10
    t = max(1, W // NUMBERS["StrokeDivisor"])
    u = max(1, W // NUMBERS["BevelDivisor"])
    x0 = (size - W) // 2 - 1

    def put(px, py, colour):
        if 0 <= px < size and 0 <= py < size:
            pixels[py][px] = colour

    for seg in range(1, 8):
        colour = LIT if seg in LIT_SEGMENTS else UNLIT
        for (sx, sy), (ex, ey) in segment_lines(seg, x0, W, H, t, u):
            if sy == ey:
                for px in range(sx, ex):
                    put(px, sy + margin, colour)
            else:
                for py in range(sy, ey):
                    put(sx, py + margin, colour)
    return pixels


def icon_image(size):
    """One icon image: BITMAPINFOHEADER, 24-bit colour rows bottom-up, then an all-opaque mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    rows = []
    for row in reversed(draw(size)):
        data = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        rows.append(data + b"\0" * (-len(data) % 4))
    mask_row = b"\0" * (((size + 31) // 32) * 4)
    return header + b"".join(rows) + mask_row * size


def icon_file():
    images = [icon_image(16), icon_image(32)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    out += b"".join(images)
    return out


def main():
    path = os.path.join(HERE, "vibrolevel.ico")
    if sys.argv[1:] == ["--check"]:
        with open(path, "rb") as f:
            same = f.read() == icon_file()
        if not same:
            print(path + " is not what make_icon.py draws from the display's numbers: run it", file=sys.stderr)
        return 0 if same else 1
    if sys.argv[1:]:
        print("usage: make_icon.py [--check]", file=sys.stderr)
        return 2
    with open(path, "wb") as f:
        f.write(icon_file())
    return 0


if __name__ == "__main__":
    sys.exit(main())
