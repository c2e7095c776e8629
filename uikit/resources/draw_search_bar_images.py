#!/usr/bin/env python3
"""Draws the search bar's three bundle images into this folder (standard library only).

Run by hand after changing a picture; the PNGs are committed beside this script.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # per axis, for smooth edges


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255 for the point (x, y) in pixel units."""
    rows = bytearray()
    for row in range(height):
        rows.append(0)
        for column in range(width):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3] / SAMPLES ** 2
            colour = [round(c / total[3]) if total[3] else 0 for c in total[:3]]
            rows.extend(bytes(colour + [round(alpha)]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


def rounded_box_distance(x, y, width, height, radius):
    """Signed distance from (x, y) to a rounded rectangle at the origin (negative inside)."""
    qx = abs(x - width / 2) - (width / 2 - radius)
    qy = abs(y - height / 2) - (height / 2 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


CLEAR = (0, 0, 0, 0)
FIELD = (0xF2, 0xF4, 0xF6, 255)
BORDER = (0xC4, 0xCB, 0xD2, 255)
ICON = (0x8E, 0x99, 0xA4, 255)
CROSS_DISC = (0xC4, 0xCB, 0xD2, 255)
WHITE = (255, 255, 255, 255)


def field(x, y):
    # 30 x 30 with corners of 8: stretched about its middle, the corners keep their shape.
    distance = rounded_box_distance(x, y, 30, 30, 8)
    if distance > 0:
        return CLEAR
    return BORDER if distance > -1.0 else FIELD


def magnifier(x, y):
    ring = abs(math.hypot(x - 13, y - 13) - 6.5)
    handle = segment_distance(x, y, 17.8, 17.8, 23, 23)
    return ICON if ring < 1.1 or handle < 1.4 else CLEAR


def cross(x, y):
    if math.hypot(x - 15, y - 15) > 8:
        return CLEAR
    arms = min(segment_distance(x, y, 12, 12, 18, 18), segment_distance(x, y, 18, 12, 12, 18))
    return WHITE if arms < 1.0 else CROSS_DISC


write_png("账号输入框_.png", 30, 30, field)
write_png("放大镜_.png", 30, 30, magnifier)
write_png("搜索框内的叉号_.png", 30, 30, cross)
