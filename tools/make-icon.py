#!/usr/bin/env python3
"""Draws the application icon: a small globe, a blue disc with green land,
on a transparent background. Writes, from one drawing and deterministically:

  res/globe.ico     resource 128: 32 x 32 and 16 x 16 images, 16 colours (4 bpp)
  res/globe-32.png  the same pictures as RGBA PNGs, for the desktop entry
  res/globe-16.png
  res/globe-48.png ... res/globe-512.png  larger PNGs for menus and software
                    centres (192 and 512 for the web page's manifest, which a
                    phone's home screen reads, 180 for the page's
                    apple-touch-icon, which iOS reads instead): the same
                    drawing, its edges smoothed

Run it from anywhere (Python 3, standard library only); commit the results.
"""
import math
import os
import struct
import zlib

# The 16-colour palette (the standard VGA order), RGB.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
TRANSPARENT = None
LARGE_SIZES = (48, 64, 128, 180, 192, 256, 512)
DARK_GREEN, DARK_BLUE, GREEN, BLUE = 2, 4, 10, 12

# Land as ellipses on the disc: centre (u, v) and radii in units of the
# disc's radius (v grows downwards), and a rotation in degrees.
LAND = [
    (-0.38, -0.30, 0.34, 0.22, 35),
    (0.30, 0.32, 0.26, 0.38, -20),
    (0.48, -0.42, 0.16, 0.12, 0),
    (-0.30, 0.50, 0.14, 0.10, 10),
]


def on_land(u, v):
    for cu, cv, ru, rv, angle in LAND:
        a = math.radians(angle)
        du, dv = u - cu, v - cv
        x = du * math.cos(a) + dv * math.sin(a)
        y = -du * math.sin(a) + dv * math.cos(a)
        if (x / ru) ** 2 + (y / rv) ** 2 <= 1.0:
            return True
    return False


def draw(size):
    """Rows from the top of palette indices, None where transparent."""
    radius = size / 2 - 0.5
    centre = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u = (x + 0.5 - centre) / radius
            v = (y + 0.5 - centre) / radius
            d = math.hypot(u, v)
            if d > 1.0:
                row.append(TRANSPARENT)
                continue
            # The limb away from the light (upper-left) is darker.
            shade = d > 0.8 and (u + v) > 0.6
            if on_land(u, v):
                row.append(DARK_GREEN if shade else GREEN)
            else:
                row.append(DARK_BLUE if shade else BLUE)
        rows.append(row)
    return rows


def dib(rows):
    """An icon image: BITMAPINFOHEADER, palette, 4-bit XOR bitmap and 1-bit
    AND mask, both bottom-up with rows padded to 32 bits."""
    size = len(rows)
    xor_stride = (size * 4 + 31) // 32 * 4
    and_stride = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, index in enumerate(row):
            value = 0 if index is TRANSPARENT else index
            line[x // 2] |= value << (4 if x % 2 == 0 else 0)
            if index is TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def ico(images):
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
        data += image
    return out + data


def rgba(rows):
    """The palette drawing as RGBA pixels."""
    return [[(0, 0, 0, 0) if index is TRANSPARENT else PALETTE[index] + (255,) for index in row]
            for row in rows]


def smooth(size, samples=4):
    """The drawing at `size`, each pixel the average of samples x samples
    points (colours weighted by their coverage), so large icons get soft
    edges instead of steps."""
    fine = rgba(draw(size * samples))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [fine[y * samples + j][x * samples + i] for j in range(samples) for i in range(samples)]
            alpha = sum(p[3] for p in block)
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple(round(sum(p[c] * p[3] for p in block) / alpha) for c in range(3))
            row.append(colour + (round(alpha / len(block)),))
        rows.append(row)
    return rows


def png(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    pictures = {size: draw(size) for size in (32, 16)}
    with open(os.path.join(res, "globe.ico"), "wb") as f:
        f.write(ico([(size, dib(pictures[size])) for size in (32, 16)]))
    for size, rows in pictures.items():
        with open(os.path.join(res, "globe-%d.png" % size), "wb") as f:
            f.write(png(rgba(rows)))
    for size in LARGE_SIZES:
        with open(os.path.join(res, "globe-%d.png" % size), "wb") as f:
            f.write(png(smooth(size)))


if __name__ == "__main__":
    main()
