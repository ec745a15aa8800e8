#!/usr/bin/env python3
"""Writes disposals.gif: a 16 x 16 animation whose frames use every disposal method
GIF defines (0 to 3) over one another, to check frame composition against an
independent compositor. Colours: 0 red, 1 green, 2 blue, 3 the see-through key.

python3 make_disposals.py [output]; it writes beside itself unless told otherwise.
"""

import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache beside the picture script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "..", "resources", "animation"))
from make_gifbind import lzw, sub_blocks  # noqa: E402

KEY = 3
SIZE = 16


def square(w, h, colour, border=False):
    rows = [[colour] * w for _ in range(h)]
    if border:
        rows[0] = [KEY] * w
        rows[-1] = [KEY] * w
    return rows


def ground_with(rect, colour):
    rows = [[KEY] * SIZE for _ in range(SIZE)]
    left, top, w, h = rect
    for y in range(top, top + h):
        for x in range(left, left + w):
            rows[y][x] = colour
    return rows


# (rectangle, pixels, disposal)
FRAMES = [
    ((0, 0, 16, 16), ground_with((0, 0, 4, 4), 0), 1),
    ((4, 4, 6, 6), square(6, 6, 1), 2),
    ((8, 8, 6, 6), square(6, 6, 2), 3),
    ((2, 10, 5, 5), square(5, 5, 1, border=True), 0),
    ((9, 1, 5, 5), square(5, 5, 0), 2),
    ((1, 1, 3, 3), square(3, 3, 2), 1),
]


def gif():
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0x91, KEY, 0)
    for rgb in ((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 0, 255)):
        out += bytes(rgb)
    for rect, pixels, disposal in FRAMES:
        out += b"\x21\xF9\x04" + struct.pack("<BHB", (disposal << 2) | 1, 10, KEY) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", *rect, 0)
        out.append(2)
        out += sub_blocks(lzw([v for row in pixels for v in row], 2))
    out += b"\x3B"
    return bytes(out)


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "disposals.gif")
    with open(target, "wb") as f:
        f.write(gif())
