#!/usr/bin/env python3
"""Draws the login screen's small animated key, chave.gif (24x24, four frames), our own drawing.

Usage: scripts/chave_gif.py <output.gif>
The LZW stream sends a clear code before the table would grow, so every pixel is a literal code:
bigger than a real encoder's output, but a valid GIF89a that needs no imaging library.
"""
import struct
import sys

W = H = 24
PALETTE = [(0, 0, 0), (255, 255, 255), (214, 160, 30), (120, 80, 10)]  # transparent, white, gold, dark gold


def key(angle_step):
    """A key lying across the picture; the bit moves up and down to make it turn."""
    px = [[0] * W for _ in range(H)]
    for y in range(H):  # the bow: a ring
        for x in range(W):
            d = (x - 6) ** 2 + (y - 12) ** 2
            if 10 <= d <= 26:
                px[y][x] = 2
            elif d < 10:
                px[y][x] = 0
    for x in range(11, 22):  # the shaft
        px[11][x] = 2
        px[12][x] = 3
    bit = [0, 1, 2, 1][angle_step]
    for x in (17, 18, 20, 21):  # the bit's teeth
        for y in range(13, 15 + bit):
            px[y][x] = 3
    px[10][12 + 3 * angle_step] = 1  # a glint that travels along the shaft
    return px


def lzw(pixels, min_size=2):
    clear, end = 1 << min_size, (1 << min_size) + 1
    width = min_size + 1
    codes = []
    room = (1 << width) - (end + 1) - 1
    run = 0
    codes.append(clear)
    for p in pixels:
        if run == room:
            codes.append(clear)
            run = 0
        codes.append(p)
        run += 1
    codes.append(end)
    out, acc, nbits = bytearray(), 0, 0
    for c in codes:
        acc |= c << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc & 0xFF)
    blocks = bytearray([min_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def gif(frames, delay_cs=15):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", W, H, 0x80 | 0x01, 0, 0)  # global table of 4 colours
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for px in frames:
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)  # restore background, index 0 clear
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        data += lzw([v for row in px for v in row])
    data += b"\x3B"
    return bytes(data)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(gif([key(i) for i in range(4)]))
