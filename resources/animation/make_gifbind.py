#!/usr/bin/env python3
"""Draws gifBind.gif, the consoles' "binding in progress" animation.

A wireless mouse sends radio waves to its USB receiver: frame 0 is the whole
picture (mouse and receiver on a see-through ground), frames 1 to 3 add one wave
each, growing from the mouse toward the receiver; the loop then starts again
from the bare picture.

The file layout is fixed by what the window expects of it: GIF89a, a 50 x 50
logical screen with a 256-colour global table, a NETSCAPE2.0 loop extension with
loop count 0, and four frames, each 25 hundredths of a second, transparent index
255, disposal 1 (leave in place), LZW code size 8, not interlaced, at the frame
rectangles (0, 0, 50, 50), (9, 9, 13, 13), (3, 4, 19, 18) and (0, 0, 21, 21).

Run it from anywhere: python3 make_gifbind.py [output]; it writes gifBind.gif
beside itself unless told otherwise. The output is byte-for-byte reproducible.
"""

import math
import os
import struct
import sys

SIZE = 50
CLEAR = 255  # transparent index

# Colour table: the few colours the picture uses, a grey ramp to fill the table,
# and the see-through key last. Nothing but entry 255 is magenta, so the key
# colour marks see-through pixels unambiguously.
INK = {
    "outline": (38, 50, 72),
    "body": (236, 240, 246),
    "shade": (198, 207, 222),
    "seam": (150, 162, 182),
    "wheel": (36, 116, 214),
    "wave1": (24, 136, 250),
    "wave2": (70, 166, 252),
    "wave3": (122, 196, 255),
    "plug": (182, 186, 196),
    "stick": (58, 62, 76),
    "led": (52, 204, 98),
}
NAMES = list(INK)
INDEX = {name: i for i, name in enumerate(NAMES)}


def palette():
    table = [INK[n] for n in NAMES]
    while len(table) < 255:
        g = (len(table) - len(NAMES)) * 255 // (255 - len(NAMES))
        table.append((g, g, g))
    table.append((255, 0, 255))
    assert len(table) == 256 and table.count((255, 0, 255)) == 1
    return table


def blank(w, h):
    return [[CLEAR] * w for _ in range(h)]


def base_picture():
    img = blank(SIZE, SIZE)
    # The mouse: an upright egg, shaded on its right, with the button seam and wheel.
    cx, cy, rx, ry = 34.5, 34.5, 11.5, 14.0
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
            if d <= 1.0:
                inner = ((x + 0.5 - cx) / (rx - 1.3)) ** 2 + ((y + 0.5 - cy) / (ry - 1.3)) ** 2
                if inner > 1.0:
                    img[y][x] = INDEX["outline"]
                elif x + 0.5 > cx + 4.5:
                    img[y][x] = INDEX["shade"]
                else:
                    img[y][x] = INDEX["body"]
    for y in range(22, 31):
        img[y][34] = INDEX["seam"]
    for x in range(23, 47):
        if img[31][x] not in (CLEAR, INDEX["outline"]):
            img[31][x] = INDEX["seam"]
    for y in range(24, 29):
        for x in range(33, 36):
            img[y][x] = INDEX["wheel"]
    # The receiver in the top-left corner: metal plug, dark stick, green lamp.
    for y in range(3, 8):
        for x in range(1, 5):
            img[y][x] = INDEX["plug"]
    for y in range(2, 9):
        for x in range(5, 12):
            img[y][x] = INDEX["stick"]
    img[5][9] = img[5][10] = INDEX["led"]
    return img


def wave(rect, radius, ink):
    """One arc of the given radius around the mouse's top-left, facing the
    receiver, drawn into a frame of the given rectangle."""
    left, top, w, h = rect
    img = blank(w, h)
    cx = cy = 22.5
    for y in range(h):
        for x in range(w):
            dx, dy = cx - (left + x + 0.5), cy - (top + y + 0.5)
            if dx <= 0 or dy <= 0:
                continue
            angle = math.degrees(math.atan2(dy, dx))
            if 14.0 <= angle <= 76.0 and abs(math.hypot(dx, dy) - radius) <= 1.1:
                img[y][x] = INDEX[ink]
    return img


FRAMES = [
    ((0, 0, 50, 50), base_picture),
    ((9, 9, 13, 13), lambda: wave((9, 9, 13, 13), 6.5, "wave1")),
    ((3, 4, 19, 18), lambda: wave((3, 4, 19, 18), 11.5, "wave2")),
    ((0, 0, 21, 21), lambda: wave((0, 0, 21, 21), 16.5, "wave3")),
]


def lzw(indices, min_code_size=8):
    """GIF LZW: variable-width codes, least significant bit first, a clear code at
    the start and whenever the table is full."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = fresh()
    emit(clear, width)
    prefix = ()
    for value in indices:
        candidate = prefix + (value,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh()
        prefix = (value,)
    if prefix:
        emit(table[prefix], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif():
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0xF7, CLEAR, 0)
    for rgb in palette():
        out += bytes(rgb)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    for rect, draw in FRAMES:
        pixels = draw()
        assert len(pixels) == rect[3] and all(len(r) == rect[2] for r in pixels)
        # Graphic control: disposal 1, transparent flag, 25 hundredths, index 255.
        out += b"\x21\xF9\x04" + struct.pack("<BHB", (1 << 2) | 1, 25, CLEAR) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", *rect, 0)
        out.append(8)
        out += sub_blocks(lzw([v for row in pixels for v in row]))
    out += b"\x3B"
    return bytes(out)


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "gifBind.gif")
    data = gif()
    with open(target, "wb") as f:
        f.write(data)
    print(f"{target}: {len(data)} bytes")


if __name__ == "__main__":
    main()
