#!/usr/bin/env python3
"""Draws the main window's artwork: the skin, the 24 button pictures, the hint marker and the three
icons, at exactly the sizes the program expects, into this folder.

    resources/artwork/make_artwork.py [--preview DIR]

Needs ImageMagick's `convert` and the DejaVu fonts (scripts/setup installs both). The pictures are
committed; run this again only to change the artwork. BMP and ICO files are written here byte by
byte (24-bit bottom-up BMPs, 32-bit ICO entries with an AND mask), so the formats do not depend on
the ImageMagick version. --preview also writes PNG copies for looking at.
"""

import argparse
import math
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_LOGO = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

SKIN_W, SKIN_H = 227, 328
BUTTON_W, BUTTON_H = 104, 31
MARKER_SIZE = 23
# Places of the buttons in the main window's client area; the pictures carry the skin behind
# their rounded corners, so they must be drawn for these places.
BUTTON_PLACES = {"showhint": (9, 236), "playhint": (9, 269), "autoplay": (116, 236), "collapse": (116, 269)}


def convert(*args, stdin=None):
    result = subprocess.run(["convert", *args], input=stdin, capture_output=True)
    if result.returncode != 0:
        sys.exit("convert failed: " + result.stderr.decode(errors="replace"))
    return result.stdout


# ---- raw pixels and file formats -----------------------------------------------------------

class Rgba:
    """A picture as rows of (r, g, b, a) tuples, top row first."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_magick(*args):
        """Runs convert with args (ending in an image) and reads the result as RGBA."""
        size = convert(*args, "-format", "%w %h", "info:").decode().split()
        w, h = int(size[0]), int(size[1])
        raw = convert(*args, "-depth", "8", "rgba:-")
        assert len(raw) == w * h * 4, (len(raw), w, h)
        return Rgba(w, h, raw)

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.data[i:i + 4])


def write_bmp24(path, width, height, rgb_of):
    """24-bit bottom-up BMP; rgb_of(x, y) gives (r, g, b) with y counted from the top."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = rgb_of(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_ico(path, pictures):
    """An icon file with one 32-bit entry (colour plus AND mask) per picture."""
    entries, blobs = [], []
    offset = 6 + 16 * len(pictures)
    for pic in pictures:
        w, h = pic.width, pic.height
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = pic.pixel(x, y)
                xor += bytes((b, g, r, a))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(mask_stride)
            for x in range(w):
                if pic.pixel(x, y)[3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        blob = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(pictures)) + b"".join(entries) + b"".join(blobs))


def save_opaque(path, pic):
    write_bmp24(path, pic.width, pic.height, lambda x, y: pic.pixel(x, y)[:3])


# ---- the skin ------------------------------------------------------------------------------

# Colours of the skin: a deep blue panel with lighter frames.
SKIN_TOP, SKIN_BOTTOM = "#1b2d48", "#0d1729"
FRAME = "#3b6594"
SCREEN_TOP, SCREEN_BOTTOM = "#102842", "#0a192b"
GRID = "#14314f"
INFO_FILL = "#0b1726"
TRAY_FILL = "#0f1c30"
TRAY_LINE = "#24406a"
STATUS_FILL = "#08111f"
STATUS_LINE = "#2f5180"


def skin_args():
    """convert arguments that draw the skin, ending in the finished picture."""
    grid = []
    for x in range(8 + 14, 220, 16):
        grid.append(f"line {x},12 {x},186")
    for y in range(11 + 12, 188, 16):
        grid.append(f"line 9,{y} 218,{y}")
    return [
        "-size", f"{SKIN_W}x{SKIN_H}", f"gradient:{SKIN_TOP}-{SKIN_BOTTOM}",
        # the frame around the hint display and the counters below it
        "-fill", INFO_FILL, "-stroke", FRAME, "-strokewidth", "1",
        "-draw", "roundrectangle 4,7 222,226 6,6",
        # the display's screen: (8, 11) to (219, 187) is what the hint display shows at 96 DPI
        "(", "-size", "212x177", f"gradient:{SCREEN_TOP}-{SCREEN_BOTTOM}", ")",
        "-geometry", "+8+11", "-composite",
        "-fill", "none", "-stroke", GRID, "-strokewidth", "1", "-draw", " ".join(grid),
        # an emblem in the middle of the empty screen: the hint marker's ring and the name
        "-fill", "none", "-stroke", "#1d4a73", "-strokewidth", "3",
        "-draw", "circle 113,84 113,60",
        "-strokewidth", "2", "-draw", "line 113,50 113,66 line 113,102 113,118 line 79,84 95,84 line 131,84 147,84",
        "-stroke", "none", "-fill", "#2a679c", "-draw", "circle 113,84 113,89",
        "-font", FONT_LOGO, "-pointsize", "15", "-fill", "#2d6aa0", "-gravity", "north",
        "-annotate", "+0+128", "FLERIN TAVRO", "-gravity", "northwest",
        "-stroke", FRAME, "-draw", "line 5,189 221,189",
        # the tray behind the four buttons
        "-stroke", TRAY_LINE, "-fill", TRAY_FILL, "-draw", "roundrectangle 4,231 222,302 6,6",
        # the status bar: pane 0 (status) and pane 1 (AutoPlay clock)
        "-stroke", "none", "-fill", STATUS_FILL, "-draw", "rectangle 0,305 226,327",
        "-stroke", STATUS_LINE, "-draw", "line 0,305 226,305",
        "-stroke", "#1c3454", "-draw", "line 160,309 160,323",
    ]


# ---- the buttons ---------------------------------------------------------------------------

# Face colours (top, bottom, border) of each look; the label and glyph are white.
LOOKS = {
    "autoplay": ("#34b874", "#1b7a49", "#0e4a2b"),
    "running": ("#e69435", "#b05c16", "#6a3409"),
    "showhint": ("#3f8bd9", "#215a9e", "#123766"),
    "playhint": ("#8366dc", "#4f399f", "#2e2066"),
    "collapse": ("#60769a", "#3a4a66", "#222d40"),
}
DISABLED = ("#4b5463", "#343b47", "#232830")


def mix(hex_colour, other, t):
    a = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def glyph_draw(kind, cx, cy, colour):
    """-draw arguments of the small picture left of a label, centred at (cx, cy)."""
    if kind == "play":
        return ["-stroke", "none", "-fill", colour, "-draw", f"polygon {cx-4},{cy-6} {cx+6},{cy} {cx-4},{cy+6}"]
    if kind == "stop":
        return ["-stroke", "none", "-fill", colour, "-draw", f"roundrectangle {cx-5},{cy-5} {cx+5},{cy+5} 1,1"]
    if kind == "target":
        return ["-fill", "none", "-stroke", colour, "-strokewidth", "2", "-draw", f"circle {cx},{cy} {cx},{cy-6}",
                "-stroke", "none", "-fill", colour, "-draw", f"circle {cx},{cy} {cx},{cy-2}"]
    if kind == "step":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"polygon {cx-5},{cy-6} {cx+3},{cy} {cx-5},{cy+6}",
                "-draw", f"rectangle {cx+4},{cy-6} {cx+6},{cy+6}"]
    if kind == "up":
        return ["-stroke", "none", "-fill", colour, "-draw", f"polygon {cx-6},{cy+4} {cx},{cy-4} {cx+6},{cy+4}"]
    if kind == "down":
        return ["-stroke", "none", "-fill", colour, "-draw", f"polygon {cx-6},{cy-4} {cx},{cy+4} {cx+6},{cy-4}"]
    raise ValueError(kind)


def text_width(text, size):
    return int(convert("-font", FONT_BOLD, "-pointsize", str(size), f"label:{text}", "-format", "%w", "info:"))


def button_args(skin_path, place, look, glyph, label, state):
    """convert arguments for one button picture in one state."""
    x0, y0 = place
    top, bottom, border = DISABLED if state == "disabled" else LOOKS[look]
    label_colour, glyph_colour, highlight = "#ffffff", "#ffffff", mix(top, "#ffffff", 0.35)
    shadow = mix(bottom, "#000000", 0.55)
    if state == "hover":
        top, bottom = mix(top, "#ffffff", 0.14), mix(bottom, "#ffffff", 0.12)
        border, highlight = mix(top, "#ffffff", 0.65), mix(top, "#ffffff", 0.45)
    elif state == "pressed":
        top, bottom = mix(bottom, "#000000", 0.2), mix(top, "#000000", 0.1)
        highlight = mix(top, "#000000", 0.25)
    elif state == "disabled":
        label_colour, glyph_colour, highlight, shadow = "#8b95a4", "#7a8493", "#59626f", "#2a3038"
    dx = dy = 1 if state == "pressed" else 0

    size = 12
    width = text_width(label, size)
    group = 14 + 5 + width  # glyph, gap, label
    gx = (BUTTON_W - group) // 2 + 7 + dx
    tx = gx + 7 + 5 - BUTTON_W // 2 + width // 2  # label centre relative to the picture's centre
    gy = BUTTON_H // 2 + dy
    return [
        skin_path, "-crop", f"{BUTTON_W}x{BUTTON_H}+{x0}+{y0}", "+repage",
        # the face: a vertical gradient inside a rounded rectangle
        "(", "-size", f"{BUTTON_W}x{BUTTON_H}", f"gradient:{top}-{bottom}",
        "(", "-size", f"{BUTTON_W}x{BUTTON_H}", "xc:black", "-fill", "white",
        "-draw", f"roundrectangle 0,0 {BUTTON_W-1},{BUTTON_H-1} 6,6", ")",
        "-alpha", "off", "-compose", "copy_opacity", "-composite", ")",
        "-compose", "over", "-composite",
        "-fill", "none", "-stroke", highlight, "-strokewidth", "1",
        "-draw", f"line 6,1 {BUTTON_W-7},1",
        "-stroke", border, "-draw", f"roundrectangle 0.5,0.5 {BUTTON_W-1.5},{BUTTON_H-1.5} 6,6",
        *glyph_draw(glyph, gx + 1, gy + 1, shadow),
        *glyph_draw(glyph, gx, gy, glyph_colour),
        "-stroke", "none", "-font", FONT_BOLD, "-pointsize", str(size), "-gravity", "center",
        "-fill", shadow, "-annotate", f"{tx+1:+d}{dy+1:+d}", label,
        "-fill", label_colour, "-annotate", f"{tx:+d}{dy:+d}", label,
    ]


# (file name, button place, look, glyph, label) and the resource ids of normal, hover, pressed,
# disabled. The running AutoPlay button says what pressing it does.
BUTTONS = [
    ("collapse", "collapse", "collapse", "up", "Collapse", (138, 139, 140, 160)),
    ("expand", "collapse", "collapse", "down", "Expand", (141, 142, 143, 161)),
    ("playhint", "playhint", "playhint", "step", "Play Hint", (144, 145, 146, 162)),
    ("showhint", "showhint", "showhint", "target", "Show Hint", (147, 148, 149, 163)),
    ("autoplay", "autoplay", "autoplay", "play", "AutoPlay", (150, 151, 152, 164)),
    ("autoplay_running", "autoplay", "running", "stop", "Stop", (153, 154, 155, 159)),
]
STATES = ("normal", "hover", "pressed", "disabled")


# ---- the marker ----------------------------------------------------------------------------

def marker_picture():
    """The 23 x 23 hint marker on white, the colour that is drawn transparent."""
    s = 8  # drawn this many times larger, then reduced, then cut to opaque or transparent
    n = MARKER_SIZE * s
    c = n / 2
    ring_r, ring_w = 8.2 * s, 2.6 * s
    draw = [
        "-size", f"{n}x{n}", "xc:none",
        # a dark rim under everything keeps the marker visible on light game screens
        "-fill", "none", "-stroke", "#3a0a00", "-strokewidth", str(ring_w + 2 * s),
        "-draw", f"circle {c},{c} {c},{c - ring_r}",
        "-strokewidth", str(2 * s + 2 * s),
        "-draw", f"line {c},{0.5*s} {c},{6*s} line {c},{n-0.5*s} {c},{n-6*s} "
                 f"line {0.5*s},{c} {6*s},{c} line {n-0.5*s},{c} {n-6*s},{c}",
        "-stroke", "#ff5a1f", "-strokewidth", str(ring_w),
        "-draw", f"circle {c},{c} {c},{c - ring_r}",
        "-stroke", "#ffd23a", "-strokewidth", str(2 * s),
        "-draw", f"line {c},{1.5*s} {c},{5.5*s} line {c},{n-1.5*s} {c},{n-5.5*s} "
                 f"line {1.5*s},{c} {5.5*s},{c} line {n-1.5*s},{c} {n-5.5*s},{c}",
        "-stroke", "#3a0a00", "-strokewidth", str(s), "-fill", "#ffd23a",
        "-draw", f"circle {c},{c} {c},{c - 2.2*s}",
        "-filter", "box", "-resize", f"{MARKER_SIZE}x{MARKER_SIZE}",
    ]
    pic = Rgba.from_magick(*draw)

    def rgb_of(x, y):
        r, g, b, a = pic.pixel(x, y)
        if a < 110:
            return (255, 255, 255)
        r, g, b = (min(254, round(v * 255 / a)) for v in (r, g, b))  # opaque: never pure white
        return (r, g, b)
    return rgb_of


# ---- the icons -----------------------------------------------------------------------------

def program_icon(size):
    s = 16
    n = size * s
    c = n / 2
    detail = size >= 32
    draw = [
        "-size", f"{n}x{n}", "xc:none",
        "(", "-size", f"{n}x{n}", "gradient:#2f6db3-#10284a",
        "(", "-size", f"{n}x{n}", "xc:black", "-fill", "white",
        "-draw", f"roundrectangle {0.5*s},{0.5*s} {n-0.5*s},{n-0.5*s} {3*s},{3*s}", ")",
        "-alpha", "off", "-compose", "copy_opacity", "-composite", ")",
        "-compose", "over", "-composite",
        "-fill", "none", "-stroke", "#ff6a2c", "-strokewidth", str((2.2 if detail else 2.0) * s * size / 16),
        "-draw", f"circle {c},{c} {c},{c - n*0.28}",
        "-stroke", "#ffd23a", "-strokewidth", str(1.3 * s * size / 16),
        "-draw", f"line {c},{n*0.1} {c},{n*0.3} line {c},{n*0.9} {c},{n*0.7} "
                 f"line {n*0.1},{c} {n*0.3},{c} line {n*0.9},{c} {n*0.7},{c}",
        "-stroke", "none", "-fill", "#ffffff", "-draw", f"circle {c},{c} {c},{c - n*0.085}",
        "-filter", "box", "-resize", f"{size}x{size}",
    ]
    return Rgba.from_magick(*draw)


def wave(cx, cy, r, degrees=50):
    """An open arc right of (cx, cy), as a path (an ellipse primitive would close it)."""
    a = math.radians(degrees)
    x, dy = cx + r * math.cos(a), r * math.sin(a)
    return f"path 'M {x:.1f},{cy - dy:.1f} A {r:.1f},{r:.1f} 0 0,1 {x:.1f},{cy + dy:.1f}'"


def sound_icon(size):
    """Icon 133: play the sound file (a speaker with sound waves)."""
    s = 16
    n = size * s
    u = n / 16
    draw = [
        "-size", f"{n}x{n}", "xc:none",
        "-stroke", "#1d2b3a", "-strokewidth", str(0.8 * u), "-fill", "#d9e2ec",
        "-draw", f"polygon {1*u},{5.5*u} {4*u},{5.5*u} {8*u},{2*u} {8*u},{14*u} {4*u},{10.5*u} {1*u},{10.5*u}",
        "-fill", "none", "-stroke", "#2b7bd6", "-strokewidth", str(1.1 * u),
        "-draw", wave(7 * u, 8 * u, 4 * u), "-draw", wave(7 * u, 8 * u, 7.2 * u),
        "-filter", "box", "-resize", f"{size}x{size}",
    ]
    return Rgba.from_magick(*draw)


def browse_icon(size):
    """Icon 134: browse for a sound file (an open folder)."""
    s = 16
    n = size * s
    u = n / 16
    draw = [
        "-size", f"{n}x{n}", "xc:none",
        "-stroke", "#7a5200", "-strokewidth", str(0.8 * u), "-fill", "#e8b23a",
        "-draw", f"polygon {1*u},{3*u} {6*u},{3*u} {7.5*u},{4.5*u} {14*u},{4.5*u} {14*u},{13.5*u} {1*u},{13.5*u}",
        "-fill", "#ffd76a",
        "-draw", f"polygon {2.5*u},{7*u} {15.5*u},{7*u} {13.8*u},{13.5*u} {1*u},{13.5*u}",
        "-filter", "box", "-resize", f"{size}x{size}",
    ]
    return Rgba.from_magick(*draw)


# ---- main ----------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write PNG copies into this folder")
    args = parser.parse_args()
    for tool_file in (FONT_BOLD, FONT_LOGO):
        if not os.path.exists(tool_file):
            sys.exit(f"missing font {tool_file} (install fonts-dejavu-core and fonts-dejavu-extra)")
    out = HERE
    written = []

    skin_png = os.path.join(out, ".skin.png")
    convert(*skin_args(), skin_png)
    skin = Rgba.from_magick(skin_png)
    assert (skin.width, skin.height) == (SKIN_W, SKIN_H)
    save_opaque(os.path.join(out, "156_skin.bmp"), skin)
    written.append("156_skin.bmp")

    for file_name, place, look, glyph, label, ids in BUTTONS:
        for state, rid in zip(STATES, ids):
            pic = Rgba.from_magick(*button_args(skin_png, BUTTON_PLACES[place], look, glyph, label, state))
            assert (pic.width, pic.height) == (BUTTON_W, BUTTON_H)
            name = f"{rid}_{file_name}_{state}.bmp"
            save_opaque(os.path.join(out, name), pic)
            written.append(name)
    os.remove(skin_png)

    write_bmp24(os.path.join(out, "158_marker.bmp"), MARKER_SIZE, MARKER_SIZE, marker_picture())
    written.append("158_marker.bmp")

    write_ico(os.path.join(out, "128_program.ico"), [program_icon(n) for n in (16, 32, 48)])
    write_ico(os.path.join(out, "133_play_sound.ico"), [sound_icon(n) for n in (16, 32)])
    write_ico(os.path.join(out, "134_browse.ico"), [browse_icon(n) for n in (16, 32)])
    written += ["128_program.ico", "133_play_sound.ico", "134_browse.ico"]

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name in written:
            src = os.path.join(out, name)
            dst = os.path.join(args.preview, os.path.splitext(name)[0] + ".png")
            convert(src + ("[-1]" if name.endswith(".ico") else ""), dst)
    print(f"wrote {len(written)} pictures into {out}")


if __name__ == "__main__":
    main()
