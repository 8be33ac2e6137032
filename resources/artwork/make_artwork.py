#!/usr/bin/env python3
"""Draws the main window's artwork: the skin, the 24 button pictures, the hint marker and the three
icons, at exactly the sizes the program expects, into this folder, once for each display scale
the program ships pictures for (100, 125, 150, 200 and 300 %). Every scale is drawn from the same
description with its shapes, lines and text at that size, never an enlarged 100 % picture; the
100 % set lies in this folder, each other set in a folder named after its percentage, and
scaled_artwork.rc lists the other sets' pictures under their resource ids (the 100 % id plus
1000 for each scale step).

    resources/artwork/make_artwork.py [--preview DIR] [--out DIR]

--out writes everything into another folder instead (tests/suites.d/artwork.sh compares such a
run with the committed pictures).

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
# Places of the buttons in the main window's client area at 100 %; the pictures carry the skin
# behind their rounded corners, so they must be drawn for these places.
BUTTON_PLACES = {"showhint": (9, 236), "playhint": (9, 269), "autoplay": (116, 236), "collapse": (116, 269)}
# The scales the program carries pictures for, in dots per inch (96 is 100 %), with the folder of
# each set; the resource ids of set k are the 100 % ids plus k * ID_STEP.
SCALES = (96, 120, 144, 192, 288)
ID_STEP = 1000


class Scale:
    """One display scale. px() rounds a length as the program rounds its layout (half up), so a
    picture's size and place match the places the program gives it; c() scales a drawing
    coordinate without rounding. At 100 % both hand back the very value they were given, so the
    100 % drawing commands stay word for word what they always were."""

    def __init__(self, dpi):
        self.dpi = dpi
        self.percent = dpi * 100 // 96

    def px(self, v):
        return (v * self.dpi + 48) // 96

    def c(self, v):
        if self.dpi == 96:
            return v
        r = round(v * self.dpi / 96, 3)
        return int(r) if r == int(r) else r

    def line_width(self, w):
        """A line's width in whole pixels, so straight lines stay sharp."""
        return w if self.dpi == 96 else max(1, self.px(w))

    def near(self, v, width):
        """The centre of a straight line of a whole-pixel width that covers whole pixels from the
        scaled place of pixel v on (a left or top edge)."""
        if self.dpi == 96:
            return v
        return self.px(v) + (width - 1) / 2 if width % 2 == 0 else self.px(v) + (width - 1) // 2

    def far(self, v, width):
        """The same for a line that ends at the last pixel of pixel v's scaled place (a right or
        bottom edge)."""
        if self.dpi == 96:
            return v
        return self.near(v + 1, width) - width

    @property
    def folder(self):
        return "" if self.dpi == 96 else str(self.percent)

    @property
    def id_offset(self):
        return SCALES.index(self.dpi) * ID_STEP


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


def skin_args(sc):
    """convert arguments that draw the skin at one scale, ending in the finished picture."""
    w1 = sc.line_width(1)
    grid = []
    for x in range(8 + 14, 220, 16):
        grid.append(f"line {sc.near(x, w1)},{sc.px(12)} {sc.near(x, w1)},{sc.px(187) - 1}")
    for y in range(11 + 12, 188, 16):
        grid.append(f"line {sc.px(9)},{sc.near(y, w1)} {sc.px(219) - 1},{sc.near(y, w1)}")
    return [
        "-size", f"{sc.px(SKIN_W)}x{sc.px(SKIN_H)}", f"gradient:{SKIN_TOP}-{SKIN_BOTTOM}",
        # the frame around the hint display and the counters below it
        "-fill", INFO_FILL, "-stroke", FRAME, "-strokewidth", str(w1),
        "-draw", f"roundrectangle {sc.near(4, w1)},{sc.near(7, w1)} {sc.far(222, w1)},{sc.far(226, w1)} "
                 f"{sc.c(6)},{sc.c(6)}",
        # the display's screen: (8, 11) to (219, 187) is what the hint display shows at 96 DPI
        "(", "-size", f"{sc.px(212)}x{sc.px(177)}", f"gradient:{SCREEN_TOP}-{SCREEN_BOTTOM}", ")",
        "-geometry", f"+{sc.px(8)}+{sc.px(11)}", "-composite",
        "-fill", "none", "-stroke", GRID, "-strokewidth", str(w1), "-draw", " ".join(grid),
        # an emblem in the middle of the empty screen: the hint marker's ring and the name
        "-fill", "none", "-stroke", "#1d4a73", "-strokewidth", str(sc.c(3)),
        "-draw", f"circle {sc.c(113)},{sc.c(84)} {sc.c(113)},{sc.c(60)}",
        "-strokewidth", str(sc.c(2)),
        "-draw", " ".join(f"line {sc.c(x0)},{sc.c(y0)} {sc.c(x1)},{sc.c(y1)}" for x0, y0, x1, y1 in
                          ((113, 50, 113, 66), (113, 102, 113, 118), (79, 84, 95, 84), (131, 84, 147, 84))),
        "-stroke", "none", "-fill", "#2a679c", "-draw", f"circle {sc.c(113)},{sc.c(84)} {sc.c(113)},{sc.c(89)}",
        "-font", FONT_LOGO, "-pointsize", str(sc.c(15)), "-fill", "#2d6aa0", "-gravity", "north",
        "-annotate", f"+0+{sc.px(128)}", "FLERIN TAVRO", "-gravity", "northwest",
        "-stroke", FRAME, "-draw", f"line {sc.px(5)},{sc.near(189, w1)} {sc.px(222) - 1},{sc.near(189, w1)}",
        # the tray behind the four buttons
        "-stroke", TRAY_LINE, "-fill", TRAY_FILL,
        "-draw", f"roundrectangle {sc.near(4, w1)},{sc.near(231, w1)} {sc.far(222, w1)},{sc.far(302, w1)} "
                 f"{sc.c(6)},{sc.c(6)}",
        # the status bar: pane 0 (status) and pane 1 (AutoPlay clock)
        "-stroke", "none", "-fill", STATUS_FILL,
        "-draw", f"rectangle 0,{sc.px(305)} {sc.px(SKIN_W) - 1},{sc.px(SKIN_H) - 1}",
        "-stroke", STATUS_LINE, "-draw", f"line 0,{sc.near(305, w1)} {sc.px(SKIN_W) - 1},{sc.near(305, w1)}",
        "-stroke", "#1c3454", "-draw", f"line {sc.near(160, w1)},{sc.px(309)} {sc.near(160, w1)},{sc.px(324) - 1}",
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


def glyph_draw(sc, kind, cx, cy, colour):
    """-draw arguments of the small picture left of a label, centred at (cx, cy)."""
    def u(v):
        return sc.c(v)
    if kind == "play":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"polygon {cx-u(4)},{cy-u(6)} {cx+u(6)},{cy} {cx-u(4)},{cy+u(6)}"]
    if kind == "stop":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"roundrectangle {cx-u(5)},{cy-u(5)} {cx+u(5)},{cy+u(5)} {u(1)},{u(1)}"]
    if kind == "target":
        return ["-fill", "none", "-stroke", colour, "-strokewidth", str(u(2)),
                "-draw", f"circle {cx},{cy} {cx},{cy-u(6)}",
                "-stroke", "none", "-fill", colour, "-draw", f"circle {cx},{cy} {cx},{cy-u(2)}"]
    if kind == "step":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"polygon {cx-u(5)},{cy-u(6)} {cx+u(3)},{cy} {cx-u(5)},{cy+u(6)}",
                "-draw", f"rectangle {cx+u(4)},{cy-u(6)} {cx+u(6)},{cy+u(6)}"]
    if kind == "up":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"polygon {cx-u(6)},{cy+u(4)} {cx},{cy-u(4)} {cx+u(6)},{cy+u(4)}"]
    if kind == "down":
        return ["-stroke", "none", "-fill", colour,
                "-draw", f"polygon {cx-u(6)},{cy-u(4)} {cx},{cy+u(4)} {cx+u(6)},{cy-u(4)}"]
    raise ValueError(kind)


def text_width(text, size):
    return int(convert("-font", FONT_BOLD, "-pointsize", str(size), f"label:{text}", "-format", "%w", "info:"))


def button_args(sc, skin_path, place, look, glyph, label, state):
    """convert arguments for one button picture in one state at one scale."""
    x0, y0 = sc.px(place[0]), sc.px(place[1])
    bw, bh = sc.px(BUTTON_W), sc.px(BUTTON_H)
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
    dx = dy = sc.px(1) if state == "pressed" else 0
    off = sc.px(1)  # the shadow's offset

    size = sc.c(12)
    width = text_width(label, size)
    group = sc.px(14) + sc.px(5) + width  # glyph, gap, label
    gx = (bw - group) // 2 + sc.px(7) + dx
    tx = gx + sc.px(7) + sc.px(5) - bw // 2 + width // 2  # label centre relative to the picture's centre
    gy = bh // 2 + dy
    w1 = sc.line_width(1)
    # the border: along the picture's edge, whole pixels wide above 100 %
    if sc.dpi == 96:
        inner, outer_x, outer_y = 0.5, bw - 1.5, bh - 1.5
    else:
        inner = (w1 - 1) / 2
        outer_x, outer_y = bw - 1 - inner, bh - 1 - inner
    return [
        skin_path, "-crop", f"{bw}x{bh}+{x0}+{y0}", "+repage",
        # the face: a vertical gradient inside a rounded rectangle
        "(", "-size", f"{bw}x{bh}", f"gradient:{top}-{bottom}",
        "(", "-size", f"{bw}x{bh}", "xc:black", "-fill", "white",
        "-draw", f"roundrectangle 0,0 {bw-1},{bh-1} {sc.c(6)},{sc.c(6)}", ")",
        "-alpha", "off", "-compose", "copy_opacity", "-composite", ")",
        "-compose", "over", "-composite",
        "-fill", "none", "-stroke", highlight, "-strokewidth", str(w1),
        "-draw", f"line {sc.px(6)},{sc.near(1, w1)} {bw-sc.px(7)},{sc.near(1, w1)}",
        "-stroke", border, "-draw", f"roundrectangle {inner},{inner} {outer_x},{outer_y} {sc.c(6)},{sc.c(6)}",
        *glyph_draw(sc, glyph, gx + off, gy + off, shadow),
        *glyph_draw(sc, glyph, gx, gy, glyph_colour),
        "-stroke", "none", "-font", FONT_BOLD, "-pointsize", str(size), "-gravity", "center",
        "-fill", shadow, "-annotate", f"{tx+off:+d}{dy+off:+d}", label,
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

def marker_picture(sc):
    """The hint marker (23 x 23 at 100 %) on white, the colour that is drawn transparent."""
    size = sc.px(MARKER_SIZE)
    # drawn eight times larger, then reduced, then cut to opaque or transparent; s is one 100 %
    # pixel in the large picture
    s = sc.c(8)
    n = size * 8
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
        "-filter", "box", "-resize", f"{size}x{size}",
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

def write_set(sc, out):
    """Draws every picture at one scale into out; returns the (resource kind, id, file) of each."""
    os.makedirs(out, exist_ok=True)
    written = []
    skin_png = os.path.join(out, ".skin.png")
    convert(*skin_args(sc), skin_png)
    skin = Rgba.from_magick(skin_png)
    assert (skin.width, skin.height) == (sc.px(SKIN_W), sc.px(SKIN_H))
    save_opaque(os.path.join(out, "156_skin.bmp"), skin)
    written.append(("BITMAP", 156, "156_skin.bmp"))

    for file_name, place, look, glyph, label, ids in BUTTONS:
        for state, rid in zip(STATES, ids):
            pic = Rgba.from_magick(*button_args(sc, skin_png, BUTTON_PLACES[place], look, glyph, label, state))
            assert (pic.width, pic.height) == (sc.px(BUTTON_W), sc.px(BUTTON_H))
            name = f"{rid}_{file_name}_{state}.bmp"
            save_opaque(os.path.join(out, name), pic)
            written.append(("BITMAP", rid, name))
    os.remove(skin_png)

    marker = sc.px(MARKER_SIZE)
    write_bmp24(os.path.join(out, "158_marker.bmp"), marker, marker, marker_picture(sc))
    written.append(("BITMAP", 158, "158_marker.bmp"))

    write_ico(os.path.join(out, "128_program.ico"), [program_icon(sc.px(n)) for n in (16, 32, 48)])
    write_ico(os.path.join(out, "133_play_sound.ico"), [sound_icon(sc.px(n)) for n in (16, 32)])
    write_ico(os.path.join(out, "134_browse.ico"), [browse_icon(sc.px(n)) for n in (16, 32)])
    written += [("ICON", 128, "128_program.ico"), ("ICON", 133, "133_play_sound.ico"), ("ICON", 134, "134_browse.ico")]
    return written


def write_scaled_script(root, lines):
    """scaled_artwork.rc: the pictures of the sets above 100 %, which zorvik.rc includes."""
    with open(os.path.join(root, "scaled_artwork.rc"), "w") as f:
        f.write("// Written by make_artwork.py: the main window's pictures for displays above 100 %.\n"
                f"// The id of a picture in set k (125 % is 1) is its 100 % id plus k * {ID_STEP}.\n")
        f.writelines(line + "\n" for line in lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write PNG copies into this folder")
    parser.add_argument("--out", default=HERE, help="the folder to write into (default: this one)")
    args = parser.parse_args()
    for tool_file in (FONT_BOLD, FONT_LOGO):
        if not os.path.exists(tool_file):
            sys.exit(f"missing font {tool_file} (install fonts-dejavu-core and fonts-dejavu-extra)")
    count = 0
    script = []
    for dpi in SCALES:
        sc = Scale(dpi)
        out = os.path.join(args.out, sc.folder)
        written = write_set(sc, out)
        count += len(written)
        if sc.folder:
            script.append(f"\n// {sc.percent} %")
            script += [f'{rid + sc.id_offset} {kind} "artwork/{sc.folder}/{name}"' for kind, rid, name in written]
        if args.preview:
            preview = os.path.join(args.preview, sc.folder)
            os.makedirs(preview, exist_ok=True)
            for _, _, name in written:
                src = os.path.join(out, name)
                dst = os.path.join(preview, os.path.splitext(name)[0] + ".png")
                convert(src + ("[-1]" if name.endswith(".ico") else ""), dst)
    write_scaled_script(args.out, script)
    print(f"wrote {count} pictures at {len(SCALES)} scales into {args.out}")


if __name__ == "__main__":
    main()
