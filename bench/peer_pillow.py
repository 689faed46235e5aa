#!/usr/bin/python3
"""The job done the way a user would script it with Pillow: one process for
the folder, a plain loop. Writes FOLDER/bmp/*.bmp and FOLDER/bmp/index.htm,
the same pictures and page as kestravo-cli.

Usage: peer_pillow.py FOLDER
"""

import os
import sys
from urllib.parse import quote

from PIL import Image

CANVAS = (193, 170)
BACKGROUND = (0xF0, 0xF0, 0xF0)


def copies(width, height):
    """The two copies (source x, y, destination x, y, width, height) for a
    picture; the source surface has a two-pixel frame. Python's round() goes
    to the even neighbour on halves, as the program does."""
    w, h = width + 4, height + 4
    return [
        (round(w * 0.71), round(h * 0.06), 0, 0, round(w * 0.24), round(h * 0.66)),
        (round(w * 0.72), round(h * 0.66), 0, round(h * 0.3), round(w * 0.24), round(h * 0.16)),
    ]


def first_frame(path):
    """The first frame on the background colour, as RGB."""
    with Image.open(path) as picture:
        picture.seek(0)
        if "transparency" not in picture.info:
            return picture.convert("RGB")
        frame = picture.convert("RGBA")
    screen = Image.new("RGB", frame.size, BACKGROUND)
    screen.paste(frame, (0, 0), frame)
    return screen


def compose(canvas, picture):
    width, height = picture.size
    for sx, sy, dx, dy, cw, ch in copies(width, height):
        # Only picture pixels are copied, and only onto the canvas; where the
        # copy reaches beyond either, the canvas keeps what it had.
        cw = min(cw, width - sx, CANVAS[0] - dx)
        ch = min(ch, height - sy, CANVAS[1] - dy)
        if cw > 0 and ch > 0:
            canvas.paste(picture.crop((sx, sy, sx + cw, sy + ch)), (dx, dy))


def attribute(text):
    out = []
    for c in text:
        if c in "&<>\"'":
            out.append({"&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;"}[c])
        elif 0x20 <= ord(c) < 0x7F:
            out.append(c)
        else:
            out.append("&#%d;" % ord(c))
    return "".join(out)


def page(names):
    lines = ["<html>", "<head>", "<title>Corvanta</title>", "</head>", "<body>", "<p>"]
    for k, name in enumerate(names, 1):
        lines.append('<img src="%s" width= 193  height= 170  alt="%s">' % (quote(name, safe=""), attribute(name)))
        if k % 4 == 0:
            lines += ["</p>", "<p>"]
    lines += ["</p>", "</body>", "</html>"]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    names = sorted((n for n in os.listdir(folder) if n.lower().endswith(".gif") and not n.startswith(".")),
                   key=lambda n: (n.lower(), n))
    output = os.path.join(folder, "bmp")
    os.makedirs(output, exist_ok=True)
    canvas = Image.new("RGB", CANVAS, BACKGROUND)
    written = []
    for name in names:
        compose(canvas, first_frame(os.path.join(folder, name)))
        bmp = name[:-4] + ".bmp"
        canvas.save(os.path.join(output, bmp), "BMP")
        written.append(bmp)
    with open(os.path.join(output, "index.htm"), "wb") as f:
        f.write(page(written))


if __name__ == "__main__":
    main()
