#!/usr/bin/env python3
"""Writes the dress-up pictures as SVG sources under content/art (figure/ and dressup/).

Every figure picture (bodies, defaults, garments, make-up) is drawn in place on the shared 640 x 1600 canvas
(the princess centred at x 320, soles at y 1560). Garments come from a few silhouettes per category combined with
palettes and patterns, each kept to two or three related colours plus an outline in a darker tint of its own
colour. Run it again after changing a design; the SVGs are the committed sources.
"""
import colorsys
import os
import sys

ART = os.path.join(os.path.dirname(__file__), "..", "..", "content", "art")
W, H = 640, 1600

SKINS = ["#F9DCC8", "#E9B797", "#A8704F"]
HAIRS = ["#E8B65C", "#3B2A2E", "#A8452F"]


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) tint of the same hue."""
    h, l, s = colorsys.rgb_to_hls(*hex_rgb(c))
    if k < 1:
        l = l * k
        s = min(1, s * 1.1)
    else:
        l = l + (1 - l) * (k - 1)
    return rgb_hex(*colorsys.hls_to_rgb(h, l, s))


def outline(c):
    return shade(c, 0.62)


def doc(body, w=W, h=H, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


# Pictures on the figure's canvas go to figure/ (the build trims and pivots them); interface pictures and the
# make-up catalogue icons go to dressup/.
def place(rel):
    folder, name = rel.split("/", 1)
    if folder == "figure":
        return os.path.join("figure", "princess", name)
    if folder == "items":
        if name.endswith("_icon.svg"):
            return os.path.join("dressup", "icons", name.replace("_icon.svg", ".svg"))
        return os.path.join("figure", "items", name)
    return os.path.join("dressup", name)


def write(rel, text):
    path = os.path.join(ART, place(rel))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def shape(d, fill, stroke=None, width=4, extra=""):
    stroke = stroke or outline(fill if fill.startswith("#") else "#888888")
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}/>')


def mirror(d):
    """Mirrors a path of absolute commands with coordinate pairs (M, L, C, Q, Z) around x = 320."""
    import re
    out = []
    expect_x = True
    for tok in re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d):
        if tok.isalpha():
            out.append(tok)
            expect_x = True
            continue
        out.append(str(round(640 - float(tok), 1)) if expect_x else tok)
        expect_x = not expect_x
    return " ".join(out)


# --- Patterns -------------------------------------------------------------------------------------------------
def pattern_defs(pid, kind, base, accent):
    size = 40
    if kind == "dots":
        inner = f'<circle cx="10" cy="10" r="5" fill="{accent}"/><circle cx="30" cy="30" r="5" fill="{accent}"/>'
    elif kind == "stripes":
        inner = f'<rect x="0" y="0" width="40" height="12" fill="{accent}"/>'
    elif kind == "flowers":
        petals = "".join(f'<circle cx="{20 + 6 * dx}" cy="{20 + 6 * dy}" r="5" fill="{accent}"/>'
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        inner = petals + f'<circle cx="20" cy="20" r="4" fill="{shade(accent, 1.5)}"/>'
        size = 44
    elif kind == "stars":
        inner = (f'<path d="M20 6 L24 16 L34 16 L26 22 L29 32 L20 26 L11 32 L14 22 L6 16 L16 16 Z" '
                 f'fill="{accent}"/>')
    elif kind == "hearts":
        inner = (f'<path d="M20 30 C8 22 8 12 14 10 C18 9 20 12 20 14 C20 12 22 9 26 10 C32 12 32 22 20 30 Z" '
                 f'fill="{accent}"/>')
    else:
        return ""
    return (f'<pattern id="{pid}" width="{size}" height="{size}" patternUnits="userSpaceOnUse">'
            f'<rect width="{size}" height="{size}" fill="{base}"/>{inner}</pattern>')


def fill_of(pid, kind, base):
    return f"url(#{pid})" if kind != "plain" else base


# --- The princesses ------------------------------------------------------------------------------------------
ARM_L = "M214 540 C180 600 160 700 150 760 C138 830 112 880 96 916"
LEG_L = "M266 950 C262 1080 268 1200 272 1260 C276 1360 280 1440 284 1510"


def body_svg(i):
    skin = SKINS[i]
    hair = HAIRS[i]
    so = outline(skin)
    ho = outline(hair)
    parts = []
    # Hair behind the head: a low bun, a long tail or soft curls, tied back so worn hair covers it.
    if i == 0:
        parts.append(f'<circle cx="320" cy="140" r="62" fill="{hair}" stroke="{ho}" stroke-width="4"/>')
    elif i == 1:
        parts.append(shape("M372 190 C470 230 460 420 420 560 C400 600 380 590 386 540 C400 430 410 300 350 230 Z",
                           hair, ho))
    else:
        for cx, cy in ((218, 300), (422, 300), (230, 380), (410, 380)):
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="40" fill="{hair}" stroke="{ho}" stroke-width="4"/>')
    # Arms and legs as rounded strokes with an outline underneath.
    for d in (ARM_L, mirror(ARM_L)):
        parts.append(f'<path d="{d}" fill="none" stroke="{so}" stroke-width="56" stroke-linecap="round"/>')
        parts.append(f'<path d="{d}" fill="none" stroke="{skin}" stroke-width="48" stroke-linecap="round"/>')
    for x in (92, 548):
        parts.append(f'<circle cx="{x}" cy="930" r="27" fill="{skin}" stroke="{so}" stroke-width="4"/>')
    for d in (LEG_L, mirror(LEG_L)):
        parts.append(f'<path d="{d}" fill="none" stroke="{so}" stroke-width="62" stroke-linecap="round"/>')
        parts.append(f'<path d="{d}" fill="none" stroke="{skin}" stroke-width="54" stroke-linecap="round"/>')
    for x in (286, 354):
        parts.append(f'<ellipse cx="{x}" cy="1536" rx="30" ry="22" fill="{skin}" stroke="{so}" stroke-width="4"/>')
    # Torso from the shoulders through the waist to the hips.
    torso = ("M232 520 C200 528 196 560 206 600 C220 660 236 720 252 800 C258 840 252 880 236 930 "
             "C226 960 240 990 280 994 L360 994 C400 990 414 960 404 930 C388 880 382 840 388 800 "
             "C404 720 420 660 434 600 C444 560 440 528 408 520 Z")
    parts.append(shape(torso, skin, so))
    parts.append(f'<rect x="294" y="410" width="52" height="130" rx="20" fill="{skin}" stroke="{so}" '
                 f'stroke-width="4"/>')
    parts.append(f'<path d="M300 500 Q320 516 340 500" fill="none" stroke="{so}" stroke-width="3"/>')
    # Head, ears, face.
    for x in (212, 428):
        parts.append(f'<ellipse cx="{x}" cy="310" rx="20" ry="28" fill="{skin}" stroke="{so}" stroke-width="4"/>')
    parts.append(f'<ellipse cx="320" cy="292" rx="108" ry="140" fill="{skin}" stroke="{so}" stroke-width="4"/>')
    parts.append(f'<ellipse cx="296" cy="210" rx="40" ry="26" fill="{shade(skin, 1.25)}" opacity="0.55"/>')
    # Hair cap hugging the head, with a parting that differs per princess.
    cap = ("M210 300 C200 190 250 130 320 128 C392 130 442 190 430 300 C420 250 400 214 370 200 "
           "C340 230 290 236 250 214 C230 236 216 266 210 300 Z")
    parts.append(shape(cap, hair, ho))
    parts.append(f'<path d="M286 138 C300 170 312 190 330 206" fill="none" stroke="{shade(hair, 1.35)}" '
                 f'stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    for x in (280, 360):
        parts.append(f'<path d="M{x - 26} 258 Q{x} 244 {x + 26} 256" fill="none" stroke="{ho}" stroke-width="6" '
                     f'stroke-linecap="round"/>')
    parts.append(f'<path d="M314 336 Q320 350 328 338" fill="none" stroke="{so}" stroke-width="4" '
                 f'stroke-linecap="round"/>')
    parts.append(f'<path d="M300 386 Q320 398 340 386" fill="none" stroke="{shade(skin, 0.55)}" stroke-width="5" '
                 f'stroke-linecap="round"/>')
    write(f"figure/body_{i}.svg", doc("\n".join(parts)))


def eyes_svg(iris, lash="#4A2E4F", style=0, name="figure/eyes_default.svg"):
    parts = []
    for x in (280, 360):
        parts.append(f'<ellipse cx="{x}" cy="302" rx="26" ry="{22 if style != 2 else 25}" fill="#FFFFFF" '
                     f'stroke="{lash}" stroke-width="4"/>')
        parts.append(f'<circle cx="{x}" cy="304" r="15" fill="{iris}"/>')
        parts.append(f'<circle cx="{x}" cy="305" r="8" fill="{shade(iris, 0.4)}"/>')
        parts.append(f'<circle cx="{x - 5}" cy="298" r="5" fill="#FFFFFF"/>')
        parts.append(f'<path d="M{x - 30} 292 Q{x} 270 {x + 30} 290" fill="none" stroke="{lash}" stroke-width="7" '
                     f'stroke-linecap="round"/>')
        if style >= 1:
            side = 1 if x > 320 else -1
            parts.append(f'<path d="M{x + side * 26} 288 l{side * 12} -10" stroke="{lash}" stroke-width="5" '
                         f'stroke-linecap="round"/>')
            parts.append(f'<path d="M{x + side * 18} 280 l{side * 8} -12" stroke="{lash}" stroke-width="5" '
                         f'stroke-linecap="round"/>')
    write(name, doc("\n".join(parts)))


def defaults_svg():
    eyes_svg("#6B8FD6")
    under = shape("M244 904 C280 918 360 918 396 904 L410 960 C400 1000 372 1012 350 1006 L320 990 L290 1006 "
                  "C268 1012 240 1000 230 960 Z", "#FCE4EE", "#D89AB4")
    write("figure/underwear.svg", doc(under))
    top = shape("M250 540 C280 560 360 560 390 540 L410 640 C400 700 396 730 392 760 L248 760 C244 730 240 700 "
                "230 640 Z", "#F4EEF8", "#B9A6CF")
    top += '<path d="M270 546 L262 520 M370 546 L378 520" stroke="#B9A6CF" stroke-width="8" stroke-linecap="round"/>'
    write("figure/crop_top.svg", doc(top))


# --- Garments ------------------------------------------------------------------------------------------------
PALETTES = [
    ("#F27BA6", "#FFD1E1"),  # rose
    ("#8EC5FF", "#E3F1FF"),  # sky
    ("#7ED6C1", "#E0F7F0"),  # mint
    ("#C9A7EB", "#F1E7FB"),  # lilac
    ("#FFE08A", "#FFF6D6"),  # butter
    ("#FF8A7A", "#FFE0DA"),  # coral
    ("#8C3F7E", "#E7C5DF"),  # plum
    ("#FFB899", "#FFEBDF"),  # peach
]
PATTERNS = ["plain", "dots", "stripes", "flowers", "stars", "hearts", "plain", "stripes"]


def garment(category, index, silhouette_fn, silhouettes):
    # The silhouette repeats every four items; palette and pattern shift for the second eight, so no two match.
    base, accent = PALETTES[(index * 3 + index // 8 + len(category)) % len(PALETTES)]
    kind = PATTERNS[(index + 3 * (index // 8) + len(category)) % len(PATTERNS)]
    pid = f"p{category}{index}"
    defs = pattern_defs(pid, kind, base, accent)
    body = silhouette_fn(index % silhouettes, fill_of(pid, kind, base), base, accent)
    write(f"items/{category}_{index}.svg", doc(body, defs=defs))


def dress(s, f, base, accent):
    o = outline(base)
    if s == 0:  # A-line to the knee with a sash
        d = ("M246 528 C280 548 360 548 394 528 L414 640 C404 720 396 800 392 860 C440 1000 480 1120 500 1236 "
             "C400 1266 240 1266 140 1236 C160 1120 200 1000 248 860 C244 800 236 720 226 640 Z")
        return shape(d, f, o) + f'<rect x="244" y="846" width="152" height="30" rx="12" fill="{accent}" stroke="{o}" stroke-width="4"/>'
    if s == 1:  # ball gown to the floor
        d = ("M250 530 C284 552 356 552 390 530 L406 640 C398 720 392 800 388 860 C470 960 560 1200 590 1500 "
             "C420 1546 220 1546 50 1500 C80 1200 170 960 252 860 C248 800 242 720 234 640 Z")
        bows = "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{accent}" stroke="{o}" stroke-width="3"/>'
                       for x, y in ((150, 1380), (320, 1420), (490, 1380)))
        return shape(d, f, o) + bows + f'<path d="M230 640 Q320 680 410 640" fill="none" stroke="{o}" stroke-width="4"/>'
    if s == 2:  # slim mermaid gown with a flared hem
        d = ("M256 530 C288 548 352 548 384 530 L402 640 C396 720 392 800 392 880 C396 1040 392 1220 380 1330 "
             "C420 1400 470 1470 500 1510 C380 1540 260 1540 140 1510 C170 1470 220 1400 260 1330 "
             "C248 1220 244 1040 248 880 C248 800 244 720 238 640 Z")
        return shape(d, f, o) + f'<path d="M262 1330 Q320 1350 378 1330" fill="none" stroke="{o}" stroke-width="4"/>'
    # puff-sleeve party dress with a short flared skirt
    d = ("M244 528 C280 548 360 548 396 528 L412 640 C402 720 394 800 390 860 C450 930 500 1010 520 1090 "
         "C400 1120 240 1120 120 1090 C140 1010 190 930 250 860 C246 800 238 720 228 640 Z")
    sleeves = "".join(shape(sd, accent, o) for sd in
                      ("M244 528 C200 520 170 560 180 610 C196 630 222 626 236 610 Z",
                       mirror("M244 528 C200 520 170 560 180 610 C196 630 222 626 236 610 Z")))
    return shape(d, f, o) + sleeves


def skirt(s, f, base, accent):
    o = outline(base)
    if s == 0:  # A-line mini
        d = "M244 850 C290 864 350 864 396 850 C430 930 452 1010 466 1080 C370 1104 270 1104 174 1080 C188 1010 210 930 244 850 Z"
        return shape(d, f, o) + f'<rect x="240" y="842" width="160" height="26" rx="10" fill="{accent}" stroke="{o}" stroke-width="4"/>'
    if s == 1:  # layered tutu
        layers = ""
        for k, (w, y) in enumerate(((250, 1050), (220, 1010), (190, 970))):
            d = (f"M246 850 C290 862 350 862 394 850 C{320 + w} {y - 60} {320 + w} {y} {320 + w - 20} {y} "
                 f"L{320 - w + 20} {y} C{320 - w} {y} {320 - w} {y - 60} 246 850 Z")
            layers += shape(d, f if k == 2 else (accent if k == 1 else shade(base, 1.2)), o)
        return layers
    if s == 2:  # long maxi with a slit line
        d = "M246 850 C290 864 350 864 394 850 C420 1000 450 1250 470 1450 C370 1470 270 1470 170 1450 C190 1250 220 1000 246 850 Z"
        return shape(d, f, o) + f'<path d="M360 1200 L372 1456" stroke="{o}" stroke-width="4"/>'
    # pleated midi
    d = "M244 850 C290 864 350 864 396 850 C424 980 446 1120 458 1230 C366 1250 274 1250 182 1230 C194 1120 216 980 244 850 Z"
    pleats = "".join(f'<path d="M{x} 870 L{x + (x - 320) * 0.6:.0f} 1236" stroke="{o}" stroke-width="3" opacity="0.7"/>'
                     for x in (270, 295, 320, 345, 370))
    return shape(d, f, o) + pleats


def top(s, f, base, accent):
    o = outline(base)
    torso = ("M238 522 C280 546 360 546 402 522 L422 640 C410 720 402 800 400 880 L240 880 C238 800 230 720 218 640 Z")
    if s == 0:  # T-shirt
        sleeves = "".join(shape(d, f, o) for d in ("M238 522 C206 530 186 570 178 620 L222 640 L232 580 Z",
                                                    mirror("M238 522 C206 530 186 570 178 620 L222 640 L232 580 Z")))
        return sleeves + shape(torso, f, o) + f'<path d="M290 530 Q320 560 350 530" fill="none" stroke="{o}" stroke-width="5"/>'
    if s == 1:  # puff-sleeve blouse with a collar
        sleeves = "".join(shape(d, accent, o) for d in ("M240 520 C190 510 168 566 184 612 C204 632 230 626 240 600 Z",
                                                         mirror("M240 520 C190 510 168 566 184 612 C204 632 230 626 240 600 Z")))
        collar = shape("M276 530 L320 576 L364 530 L346 522 L320 548 L294 522 Z", accent, o)
        buttons = "".join(f'<circle cx="320" cy="{y}" r="6" fill="{accent}" stroke="{o}" stroke-width="2"/>'
                          for y in (620, 700, 780))
        return sleeves + shape(torso, f, o) + collar + buttons
    if s == 2:  # tank top with a bow
        tank = ("M262 540 C290 560 350 560 378 540 L410 640 C402 720 398 800 398 880 L242 880 C242 800 238 720 230 640 Z")
        straps = '<path d="M268 546 L262 520 M372 546 L378 520" stroke="' + o + '" stroke-width="10" stroke-linecap="round"/>'
        bow = shape("M320 580 L290 562 L290 598 Z M320 580 L350 562 L350 598 Z", accent, o)
        return straps + shape(tank, f, o) + bow
    # long-sleeve sweater with cuffs
    sleeves = ""
    for d in (ARM_L, mirror(ARM_L)):
        sleeves += f'<path d="{d}" fill="none" stroke="{o}" stroke-width="66" stroke-linecap="round"/>'
        sleeves += f'<path d="{d}" fill="none" stroke="{base}" stroke-width="58" stroke-linecap="round"/>'
    cuffs = "".join(f'<circle cx="{x}" cy="{y}" r="24" fill="{accent}" stroke="{o}" stroke-width="4"/>'
                    for x, y in ((100, 908), (540, 908)))
    return sleeves + cuffs + shape(torso, f, o) + f'<rect x="240" y="852" width="160" height="30" rx="10" fill="{accent}" stroke="{o}" stroke-width="4"/>'


def hair(s, f, base, accent):
    c = HAIR_COLOURS[s % len(HAIR_COLOURS)]
    o = outline(c)
    hi = shade(c, 1.35)
    fringe = ("M206 310 C196 180 250 118 320 116 C394 118 446 180 434 310 C420 250 396 210 360 196 "
              "C330 236 280 240 240 216 C226 240 214 270 206 310 Z")
    if s == 0:  # long straight
        back = ("M206 250 C186 420 190 620 212 744 C236 756 262 748 270 730 C250 600 240 440 232 330 Z "
                "M434 250 C454 420 450 620 428 744 C404 756 378 748 370 730 C390 600 400 440 408 330 Z")
        return shape(back, c, o) + shape(fringe, c, o) + f'<path d="M250 160 C230 220 226 300 232 360" stroke="{hi}" stroke-width="8" fill="none" stroke-linecap="round"/>'
    if s == 1:  # bob
        back = ("M204 260 C186 360 196 440 228 472 C250 478 262 462 258 440 C240 400 232 350 234 300 Z "
                "M436 260 C454 360 444 440 412 472 C390 478 378 462 382 440 C400 400 408 350 406 300 Z")
        return shape(back, c, o) + shape(fringe, c, o) + f'<path d="M226 330 C222 380 230 420 246 446" stroke="{hi}" stroke-width="8" fill="none" stroke-linecap="round"/>'
    if s == 2:  # twin tails with bows
        tails = ""
        for sgn in (-1, 1):
            x = 320 + sgn * 140
            d = f"M{x} 230 C{x + sgn * 80} 300 {x + sgn * 90} 520 {x + sgn * 40} 640 C{x + sgn * 10} 600 {x} 480 {x - sgn * 10} 320 Z"
            tails += shape(d, c, o)
            tails += shape(f"M{x} 240 l{sgn * 40} -30 l0 60 Z M{x} 240 l{-sgn * 10} -36 l{-sgn * 26} 50 Z", accent, outline(accent))
        return tails + shape(fringe, c, o)
    # curly updo with a flower
    curls = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{o}" stroke-width="4"/>'
                    for x, y, r in ((320, 96, 58), (262, 120, 40), (378, 120, 40), (212, 250, 34), (428, 250, 34)))
    flower = "".join(f'<circle cx="{388 + dx}" cy="{96 + dy}" r="11" fill="{accent}" stroke="{outline(accent)}" stroke-width="3"/>'
                     for dx, dy in ((12, 0), (-12, 0), (0, 12), (0, -12))) + f'<circle cx="388" cy="96" r="7" fill="#FFE08A"/>'
    return curls + shape(fringe, c, o) + flower


HAIR_COLOURS = ["#E8B65C", "#3B2A2E", "#A8452F", "#F2D7A0", "#7A4B36", "#C98FD6", "#F6A9C8", "#6F7FC9"]


def hair_item(index):
    c = HAIR_COLOURS[(index * 3 + index // 8) % len(HAIR_COLOURS)]
    accent = PALETTES[(index + index // 8) % len(PALETTES)][0]
    global_s = index % 4

    def fn(s, f, base, acc):
        return hair_shape(global_s, c, accent)
    write(f"items/Hair_{index}.svg", doc(hair_shape(global_s, c, accent)))


def hair_shape(s, c, accent):
    # Same silhouettes as hair() but in the given colour.
    HAIR_COLOURS_SAVE = HAIR_COLOURS[:]
    HAIR_COLOURS[s % len(HAIR_COLOURS)] = c
    try:
        return hair(s, c, c, accent)
    finally:
        HAIR_COLOURS[:] = HAIR_COLOURS_SAVE


def shoes(s, f, base, accent):
    o = outline(base)
    out = ""
    for x in (286, 354):
        sgn = -1 if x < 320 else 1
        if s == 0:  # ballet flats with a bow
            out += shape(f"M{x - 34} 1540 C{x - 34} 1510 {x + 34} 1510 {x + 34} 1540 C{x + 34} 1566 {x - 34} 1566 {x - 34} 1540 Z", f, o)
            out += f'<circle cx="{x}" cy="1520" r="9" fill="{accent}" stroke="{o}" stroke-width="3"/>'
        elif s == 1:  # boots
            out += shape(f"M{x - 28} 1380 L{x + 28} 1380 L{x + 30} 1520 C{x + 40} 1530 {x + 40} 1566 {x} 1566 "
                         f"C{x - 40} 1566 {x - 40} 1530 {x - 30} 1520 Z", f, o)
            out += f'<rect x="{x - 30}" y="1374" width="60" height="20" rx="8" fill="{accent}" stroke="{o}" stroke-width="3"/>'
        elif s == 2:  # heels
            out += shape(f"M{x - 32} 1546 C{x - 30} 1512 {x + 30} 1512 {x + 34} 1540 L{x + 30} 1566 L{x - 30} 1560 Z", f, o)
            out += f'<rect x="{x + sgn * 22 - 4}" y="1550" width="8" height="26" fill="{o}"/>'
            out += f'<path d="M{x - 22} 1516 Q{x} 1500 {x + 22} 1516" fill="none" stroke="{accent}" stroke-width="6"/>'
        else:  # sneakers
            out += shape(f"M{x - 36} 1548 C{x - 34} 1500 {x + 30} 1500 {x + 38} 1540 L{x + 38} 1566 L{x - 36} 1566 Z", f, o)
            out += f'<rect x="{x - 36}" y="1552" width="74" height="14" rx="6" fill="#FFFFFF" stroke="{o}" stroke-width="3"/>'
            out += "".join(f'<path d="M{x - 12 + k * 10} 1514 l6 10" stroke="{accent}" stroke-width="4"/>' for k in range(3))
    return out


def sock(s, f, base, accent):
    o = outline(base)
    out = ""
    for leg in (LEG_L, mirror(LEG_L)):
        top_y = {0: 1450, 1: 1250, 2: 1060, 3: 980}[s]
        x_top = 272 if leg == LEG_L else 368
        x_bottom = 284 if leg == LEG_L else 356
        d = f"M{x_top} {top_y} L{x_bottom} 1512"
        out += f'<path d="{d}" fill="none" stroke="{o}" stroke-width="64" stroke-linecap="round"/>'
        out += f'<path d="{d}" fill="none" stroke="{f if not f.startswith("url") else base}" stroke-width="56" stroke-linecap="round"/>'
        if s == 2:
            for y in range(top_y + 30, 1500, 60):
                t = (y - top_y) / (1512 - top_y)
                x = x_top + (x_bottom - x_top) * t
                out += f'<rect x="{x - 23:.0f}" y="{y}" width="46" height="22" fill="{accent}"/>'
        out += f'<ellipse cx="{x_bottom}" cy="1536" rx="32" ry="24" fill="{base}" stroke="{o}" stroke-width="4"/>'
        out += f'<rect x="{x_top - 25}" y="{top_y - 10}" width="50" height="20" rx="8" fill="{accent}" stroke="{o}" stroke-width="3"/>'
        if s == 3:
            out += "".join(f'<circle cx="{x_top + (x_bottom - x_top) * (y - top_y) / (1512 - top_y):.0f}" cy="{y}" r="7" fill="{accent}"/>'
                           for y in range(top_y + 60, 1480, 90))
    return out


def necklace(s, f, base, accent):
    o = outline(base)
    if s == 0:  # pearls
        out = ""
        for k in range(15):
            t = k / 14
            x = 262 + 116 * t
            y = 520 + 70 * (1 - (2 * t - 1) ** 2)
            out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="9" fill="#FFFDF7" stroke="#CDBFA8" stroke-width="2.5"/>'
        return out
    if s == 1:  # heart pendant
        return (f'<path d="M270 520 Q320 610 370 520" fill="none" stroke="{o}" stroke-width="5"/>' +
                shape("M320 622 C294 604 292 584 306 578 C314 575 320 580 320 586 C320 580 326 575 334 578 "
                      "C348 584 346 604 320 622 Z", base, o))
    if s == 2:  # choker with a gem
        return (f'<rect x="290" y="462" width="60" height="18" rx="8" fill="{base}" stroke="{o}" stroke-width="4"/>'
                f'<circle cx="320" cy="486" r="10" fill="{accent}" stroke="{o}" stroke-width="3"/>')
    # bead chain in two colours
    out = ""
    for k in range(11):
        t = k / 10
        x = 266 + 108 * t
        y = 520 + 58 * (1 - (2 * t - 1) ** 2)
        out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="10" fill="{base if k % 2 else accent}" stroke="{o}" stroke-width="3"/>'
    return out


def glasses(s, f, base, accent):
    o = outline(base)
    out = ""
    for x in (278, 362):
        if s == 0:
            out += f'<circle cx="{x}" cy="302" r="34" fill="{accent}" fill-opacity="0.25" stroke="{base}" stroke-width="8"/>'
        elif s == 1:
            out += shape(f"M{x - 40} 292 C{x - 30} 270 {x + 30} 270 {x + 42} 286 C{x + 40} 326 {x - 30} 330 {x - 40} 292 Z",
                         accent, base, 8, 'fill-opacity="0.35"')
        elif s == 2:
            out += shape(f"M{x} 336 C{x - 50} 306 {x - 44} 270 {x - 18} 272 C{x - 6} 274 {x} 284 {x} 290 "
                         f"C{x} 284 {x + 6} 274 {x + 18} 272 C{x + 44} 270 {x + 50} 306 {x} 336 Z", base, o, 5,
                         'fill-opacity="0.85"')
        else:
            pts = []
            import math
            for k in range(10):
                r = 40 if k % 2 == 0 else 18
                a = -math.pi / 2 + k * math.pi / 5
                pts.append(f"{x + r * math.cos(a):.1f} {304 + r * math.sin(a):.1f}")
            out += shape("M" + " L".join(pts) + " Z", base, o, 5, 'fill-opacity="0.8"')
    out += f'<path d="M312 296 Q320 288 328 296" fill="none" stroke="{base}" stroke-width="7"/>'
    return out


def hand_item(s, f, base, accent, x):
    o = outline(base)
    if s == 0:  # handbag
        return (f'<path d="M{x - 26} 900 Q{x} 850 {x + 26} 900" fill="none" stroke="{o}" stroke-width="8"/>' +
                shape(f"M{x - 52} 930 L{x + 52} 930 L{x + 44} 1030 L{x - 44} 1030 Z", f, o) +
                f'<rect x="{x - 14}" y="944" width="28" height="18" rx="4" fill="{accent}" stroke="{o}" stroke-width="3"/>')
    if s == 1:  # bouquet
        flowers = "".join(f'<circle cx="{x + dx}" cy="{860 + dy}" r="22" fill="{c}" stroke="{outline(c)}" stroke-width="3"/>'
                          f'<circle cx="{x + dx}" cy="{860 + dy}" r="7" fill="#FFE08A"/>'
                          for dx, dy, c in ((-26, 0, base), (24, -6, accent), (0, -34, base), (-4, 22, accent)))
        return (shape(f"M{x - 20} 890 L{x + 20} 890 L{x + 8} 1010 L{x - 8} 1010 Z", "#7ED6C1", "#4E9C89") + flowers)
    if s == 2:  # star wand
        import math
        pts = []
        for k in range(10):
            r = 42 if k % 2 == 0 else 18
            a = -math.pi / 2 + k * math.pi / 5
            pts.append(f"{x + r * math.cos(a):.1f} {800 + r * math.sin(a):.1f}")
        return (f'<path d="M{x} 830 L{x} 1000" stroke="{o}" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="M{x} 830 L{x} 1000" stroke="{accent}" stroke-width="6" stroke-linecap="round"/>' +
                shape("M" + " L".join(pts) + " Z", base, o))
    # balloon
    return (f'<path d="M{x} 930 C{x - 20} 860 {x + 20} 820 {x} 760" fill="none" stroke="{o}" stroke-width="3"/>' +
            shape(f"M{x} 760 C{x - 60} 750 {x - 66} 650 {x} 640 C{x + 66} 650 {x + 60} 750 {x} 760 Z", f, o) +
            f'<ellipse cx="{x - 18}" cy="676" rx="10" ry="16" fill="#FFFFFF" opacity="0.6"/>')


CLOTHING = {
    "Dress": (dress, 4),
    "Skirt": (skirt, 4),
    "Body": (top, 4),
    "Shoes": (shoes, 4),
    "Necklace": (necklace, 4),
    "Glasses": (glasses, 4),
    "Sock": (sock, 4),
    "LeftHandAccessory": (lambda s, f, b, a: hand_item(s, f, b, a, 92), 4),
    "RightHandAccessory": (lambda s, f, b, a: hand_item((s + 2) % 4, f, b, a, 548), 4),
}
ITEMS_PER_CATEGORY = 16


# --- Make-up --------------------------------------------------------------------------------------------------
EYE_COLOURS = ["#5FA8E8", "#6BBF8A", "#9A6FD0", "#C07A3E"]
SHADOWS = ["#C9A7EB", "#8EC5FF", "#FFB899", "#F27BA6"]
LIPS = ["#E0557A", "#FF8A7A", "#B8336A", "#F6A0B8"]
BLUSHES = ["#FF9DB0", "#FFB899", "#F27BA6", "#E9A0D0"]


def makeup():
    for i, c in enumerate(EYE_COLOURS):
        eyes_svg(c, style=1 + i % 2, name=f"items/Eyes_{i}.svg")
        icon = "".join(f'<ellipse cx="{x}" cy="60" rx="34" ry="28" fill="#FFFFFF" stroke="#4A2E4F" stroke-width="5"/>'
                       f'<circle cx="{x}" cy="62" r="19" fill="{c}"/><circle cx="{x}" cy="63" r="9" fill="{shade(c, 0.4)}"/>'
                       f'<circle cx="{x - 6}" cy="55" r="6" fill="#FFFFFF"/>' for x in (50, 130))
        write(f"items/Eyes_{i}_icon.svg", doc(icon, 180, 120))
    for i, c in enumerate(SHADOWS):
        o = outline(c)
        body = "".join(shape(f"M{x - 32} 292 C{x - 26} 262 {x + 26} 262 {x + 32} 292 C{x + 14} 280 {x - 14} 280 {x - 32} 292 Z",
                             c, o, 2, 'fill-opacity="0.85"') for x in (280, 360))
        write(f"items/EyeShadow_{i}.svg", doc(body))
        icon = (f'<circle cx="80" cy="80" r="70" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>'
                f'<circle cx="80" cy="80" r="50" fill="{c}" stroke="{o}" stroke-width="4"/>'
                f'<ellipse cx="64" cy="62" rx="16" ry="10" fill="#FFFFFF" opacity="0.5"/>')
        write(f"items/EyeShadow_{i}_icon.svg", doc(icon, 160, 160))
    for i, c in enumerate(LIPS):
        o = outline(c)
        lip = shape("M292 388 C302 372 314 376 320 382 C326 376 338 372 348 388 C338 404 302 404 292 388 Z", c, o, 3)
        lip += f'<path d="M296 388 Q320 392 344 388" fill="none" stroke="{o}" stroke-width="2"/>'
        write(f"items/Lip_{i}.svg", doc(lip))
        icon = (f'<rect x="40" y="90" width="60" height="110" rx="10" fill="#8C3F7E" stroke="#5E2A55" stroke-width="5"/>'
                f'<rect x="46" y="70" width="48" height="30" rx="6" fill="#FFE08A" stroke="#C9A23F" stroke-width="4"/>'
                + shape("M50 70 L50 30 C50 14 90 4 90 22 L90 70 Z", c, o, 4))
        write(f"items/Lip_{i}_icon.svg", doc(icon, 140, 210))
    for i, c in enumerate(BLUSHES):
        defs = (f'<radialGradient id="b{i}"><stop offset="0" stop-color="{c}" stop-opacity="0.75"/>'
                f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>')
        body = "".join(f'<ellipse cx="{x}" cy="352" rx="36" ry="22" fill="url(#b{i})"/>' for x in (248, 392))
        write(f"items/Blush_{i}.svg", doc(body, defs=defs))
        o = outline(c)
        icon = (f'<ellipse cx="80" cy="96" rx="72" ry="40" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>'
                f'<ellipse cx="80" cy="86" rx="56" ry="26" fill="{c}" stroke="{o}" stroke-width="4"/>'
                f'<ellipse cx="62" cy="78" rx="14" ry="6" fill="#FFFFFF" opacity="0.55"/>')
        write(f"items/Blush_{i}_icon.svg", doc(icon, 160, 140))


# --- Interface ------------------------------------------------------------------------------------------------
def ui():
    write("ui/panel.svg", doc('<rect x="8" y="4" width="224" height="224" rx="40" fill="#8C3F7E" opacity="0.2"/>'
                              '<rect x="6" y="6" width="228" height="216" rx="40" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>',
                              240, 240))
    write("ui/entry.svg", doc('<rect x="6" y="10" width="188" height="184" rx="34" fill="#E8D6F2"/>'
                              '<rect x="6" y="4" width="188" height="184" rx="34" fill="#FFFFFF" stroke="#C9A7EB" stroke-width="6"/>',
                              200, 200))
    write("ui/price_tag.svg", doc('<rect x="4" y="4" width="192" height="68" rx="34" fill="#FFF0A8" stroke="#E59A1A" stroke-width="5"/>'
                                  '<circle cx="38" cy="38" r="24" fill="#FFC83D" stroke="#E59A1A" stroke-width="4"/>'
                                  '<circle cx="38" cy="38" r="12" fill="none" stroke="#FFF0A8" stroke-width="4"/>', 200, 76))
    write("ui/ads_icon.svg", doc('<circle cx="48" cy="48" r="42" fill="#7ED6C1" stroke="#4E9C89" stroke-width="6"/>'
                                 '<path d="M38 28 L70 48 L38 68 Z" fill="#FFFFFF" stroke="#4E9C89" stroke-width="3" stroke-linejoin="round"/>',
                                 96, 96))
    write("ui/coin.svg", doc('<circle cx="48" cy="48" r="42" fill="#FFC83D" stroke="#E59A1A" stroke-width="6"/>'
                             '<circle cx="48" cy="48" r="24" fill="none" stroke="#FFF0A8" stroke-width="6"/>'
                             '<ellipse cx="34" cy="30" rx="10" ry="6" fill="#FFF0A8"/>', 96, 96))
    for name, fill, lip in (("button_rose", "#F27BA6", "#C8557F"), ("button_mint", "#7ED6C1", "#4E9C89"),
                            ("button_gold", "#FFC83D", "#E59A1A"), ("button_plum", "#8C3F7E", "#5E2A55")):
        write(f"ui/{name}.svg", doc(f'<rect x="4" y="14" width="232" height="96" rx="48" fill="{lip}"/>'
                                    f'<rect x="4" y="4" width="232" height="96" rx="48" fill="{fill}"/>'
                                    f'<rect x="30" y="16" width="120" height="16" rx="8" fill="#FFFFFF" opacity="0.35"/>',
                                    240, 112))
    write("ui/tab.svg", doc('<rect x="4" y="4" width="112" height="112" rx="30" fill="#FFF6EE" stroke="#C9A7EB" stroke-width="6"/>', 120, 120))
    write("ui/tab_on.svg", doc('<rect x="4" y="4" width="112" height="112" rx="30" fill="#FFD1E1" stroke="#F27BA6" stroke-width="8"/>', 120, 120))
    write("ui/bubble.svg", doc('<circle cx="50" cy="50" r="46" fill="#FFFFFF" stroke="#C9A7EB" stroke-width="5"/>', 100, 100))
    write("ui/hand.svg", doc(shape("M60 20 C60 8 80 8 80 20 L80 86 L84 64 C86 52 104 54 102 68 L100 84 C102 74 120 76 118 90 "
                                   "L116 100 C120 92 134 96 132 108 C130 150 120 176 100 196 L54 196 C40 176 22 150 20 130 "
                                   "C18 116 34 110 42 122 L60 146 Z", "#FFFFFF", "#8C3F7E", 6), 150, 210))
    write("ui/slider_back.svg", doc('<rect x="4" y="4" width="392" height="44" rx="22" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>', 400, 52))
    write("ui/slider_fill.svg", doc('<rect x="0" y="0" width="400" height="36" rx="18" fill="#F27BA6"/>'
                                    '<rect x="16" y="6" width="360" height="8" rx="4" fill="#FFFFFF" opacity="0.35"/>', 400, 36))
    write("ui/heart.svg", doc(shape("M48 86 C14 64 6 40 20 26 C32 14 46 20 48 32 C50 20 64 14 76 26 C90 40 82 64 48 86 Z",
                                    "#F27BA6", "#8C3F7E", 5), 96, 96))
    write("ui/arrow.svg", doc(shape("M20 38 L60 38 L60 18 L88 48 L60 78 L60 58 L20 58 Z", "#FFFFFF", "#FFFFFF", 4), 100, 96))
    write("ui/arrow_back.svg", doc(shape("M80 38 L40 38 L40 18 L12 48 L40 78 L40 58 L80 58 Z", "#FFFFFF", "#FFFFFF", 4), 100, 96))
    write("ui/sparkle.svg", doc(shape("M40 4 L48 32 L76 40 L48 48 L40 76 L32 48 L4 40 L32 32 Z", "#FFF0A8", "#FFC83D", 3), 80, 80))
    # The blush brush: a wooden handle with a soft tip; the tip picture is tinted by the blush it carries.
    write("ui/brush.svg", doc(shape("M10 48 C10 36 20 34 30 36 L250 50 L250 70 L30 84 C20 86 10 84 10 72 Z", "#C98A5A", "#8A5A36") +
                              shape("M246 44 L282 46 L282 74 L246 76 Z", "#D8D8E8", "#9A9AB0"), 360, 120))
    write("ui/brush_tip.svg", doc(shape("M6 30 C30 8 90 14 112 60 C90 106 30 112 6 90 Z", "#FFFFFF", "#E0E0E0", 3), 120, 120))
    write("ui/brush_holder.svg", doc(shape("M10 40 C10 20 30 14 60 14 L260 14 C290 14 310 20 310 40 L300 70 C296 84 284 90 270 90 "
                                           "L50 90 C36 90 24 84 20 70 Z", "#C9A7EB", "#8C3F7E", 6), 320, 100))
    write("ui/flash.svg", doc('<rect width="64" height="64" fill="#FFFFFF"/>', 64, 64))
    # Picker cards and frames.
    write("ui/card_on.svg", doc('<rect x="6" y="6" width="388" height="688" rx="48" fill="#FFF6EE" stroke="#FFC83D" stroke-width="12"/>'
                                '<rect x="22" y="22" width="356" height="656" rx="36" fill="none" stroke="#FFF0A8" stroke-width="6"/>', 400, 700))
    write("ui/card_off.svg", doc('<rect x="6" y="6" width="388" height="688" rx="48" fill="#F1E7FB" stroke="#C9A7EB" stroke-width="8"/>', 400, 700))
    # The catalogue book: paper, cover and the room behind.
    write("ui/paper.svg", doc('<rect width="500" height="620" fill="#FFFBF4"/>'
                              + "".join(f'<path d="M30 {y} L470 {y}" stroke="#F1E7FB" stroke-width="3"/>' for y in range(60, 620, 80))
                              + '<rect x="10" y="10" width="480" height="600" rx="20" fill="none" stroke="#F2D6E4" stroke-width="4"/>', 500, 620))
    write("ui/cover.svg", doc('<rect x="4" y="4" width="1032" height="652" rx="36" fill="#8C3F7E" stroke="#5E2A55" stroke-width="8"/>'
                              '<rect x="24" y="20" width="992" height="620" rx="26" fill="none" stroke="#C9A7EB" stroke-width="4" stroke-dasharray="14 10"/>', 1040, 660))
    write("ui/background.svg", doc(
        '<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FBEFF5"/>'
        '<stop offset="1" stop-color="#F3E3F0"/></linearGradient></defs>'
        '<rect width="1080" height="1920" fill="url(#wall)"/>'
        + "".join(f'<rect x="{x}" y="0" width="60" height="1920" fill="#FFFFFF" opacity="0.25"/>' for x in range(0, 1080, 180))
        + '<path d="M0 1480 L1080 1480 L1080 1920 L0 1920 Z" fill="#EBD3E3"/>'
        + '<ellipse cx="540" cy="1500" rx="360" ry="60" fill="#E2C2D8"/>'
        + '<path d="M120 260 C180 200 300 200 360 260" fill="none" stroke="#E6C9DE" stroke-width="10"/>'
        + '<rect x="780" y="240" width="200" height="280" rx="100" fill="#E9F4FF" stroke="#D9C3E6" stroke-width="10"/>'
        + '<path d="M880 240 L880 520 M780 380 L980 380" stroke="#D9C3E6" stroke-width="8"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFFFFF" opacity="0.8"/>' for x, y in ((160, 520), (940, 700), (220, 900), (860, 1080))),
        1080, 1920))


def main():
    for i in range(3):
        body_svg(i)
    defaults_svg()
    for category, (fn, silhouettes) in CLOTHING.items():
        for index in range(ITEMS_PER_CATEGORY):
            garment(category, index, fn, silhouettes)
    for index in range(ITEMS_PER_CATEGORY):
        hair_item(index)
    makeup()
    ui()


if __name__ == "__main__":
    sys.exit(main())
