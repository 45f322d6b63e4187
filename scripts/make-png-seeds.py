#!/usr/bin/env python3
"""Writes the small PNG seeds of the image fuzzer (fuzz/seeds/fuzz_image/*.png).

Every colour type and the bit depths the decoder must handle, plain and Adam7-interlaced, palettes
with and without transparency, and a few filter types, each a few pixels so the fuzzer mutates them
quickly. Uses only the standard library; the output is the same on every run.
"""
import os
import struct
import sys
import zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pack_row(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def sub_filter(row, bpp):
    return bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 0xFF for i in range(len(row)))


def png(width, height, depth, color, pixel, interlaced=False, plte=b"", trns=b"", filters=(0,)):
    """`pixel(x, y)` gives the samples of one pixel (a tuple of CHANNELS[color] values)."""
    bpp = max(1, CHANNELS[color] * depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw, n = bytearray(), 0
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            row = pack_row([s for x in xs for s in pixel(x, y)], depth)
            kind = filters[n % len(filters)]
            n += 1
            raw.append(kind)
            raw += sub_filter(row, bpp) if kind == 1 else row
    ihdr = struct.pack(">IIBBBBB", width, height, depth, color, 0, 0, 1 if interlaced else 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    if plte:
        out += chunk(b"PLTE", plte)
    if trns:
        out += chunk(b"tRNS", trns)
    return out + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def seeds():
    palette = bytes([255, 0, 0, 0, 200, 0, 0, 0, 255, 255, 255, 0])
    checker = lambda x, y: (x + y) % 2
    yield "rgb8", png(6, 5, 8, 2, lambda x, y: (40 * x, 50 * y, 200))
    yield "rgba8", png(6, 5, 8, 6, lambda x, y: (255, 40 * x, 0, 50 * y), filters=(0, 1))
    yield "gray8", png(5, 4, 8, 0, lambda x, y: (60 * x,))
    yield "gray-alpha8", png(5, 4, 8, 4, lambda x, y: (60 * x, 80 * y))
    yield "gray1", png(9, 3, 1, 0, lambda x, y: (checker(x, y),))
    yield "gray16-trns", png(4, 3, 16, 0, lambda x, y: (4000 * x,), trns=struct.pack(">H", 0))
    yield "rgb16", png(3, 3, 16, 2, lambda x, y: (20000 * x, 30000, 10000 * y))
    yield "rgba16", png(3, 2, 16, 6, lambda x, y: (65535, 0, 30000 * x, 20000 * (y + 1)))
    yield "palette8", png(6, 4, 8, 3, lambda x, y: ((x + y) % 4,), plte=palette)
    yield "palette4-trns", png(7, 3, 4, 3, lambda x, y: ((x * y) % 4,), plte=palette, trns=bytes([0, 128]))
    yield "palette2", png(9, 2, 2, 3, lambda x, y: (x % 4,), plte=palette)
    yield "palette1", png(10, 2, 1, 3, lambda x, y: (checker(x, y),), plte=palette[:6])
    yield "interlaced-rgba8", png(9, 9, 8, 6, lambda x, y: (28 * x, 28 * y, 90, 255 - 20 * x), interlaced=True)
    yield "interlaced-rgb8", png(5, 3, 8, 2, lambda x, y: (50 * x, 0, 80 * y), interlaced=True, filters=(1, 0))
    yield "interlaced-palette8", png(8, 8, 8, 3, lambda x, y: ((x ^ y) % 4,), interlaced=True, plte=palette,
                                     trns=bytes([255, 255, 0]))
    yield "interlaced-palette2", png(3, 3, 2, 3, lambda x, y: ((x + 2 * y) % 4,), interlaced=True, plte=palette)
    yield "interlaced-gray1", png(10, 7, 1, 0, lambda x, y: (checker(x, y),), interlaced=True)
    yield "interlaced-gray16", png(2, 9, 16, 0, lambda x, y: (7000 * y,), interlaced=True)
    # One pixel, and an image so narrow that most interlace passes are empty.
    yield "pixel", png(1, 1, 8, 6, lambda x, y: (1, 2, 3, 4))
    yield "interlaced-column", png(1, 5, 8, 0, lambda x, y: (50 * y,), interlaced=True)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out = os.path.join(root, "fuzz", "seeds", "fuzz_image")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
