#!/usr/bin/env python3
"""Writes the contest's pictures: three rivals on the figure canvas and the score screen's interface."""
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "art")
PRINCESS = os.path.join(ROOT, "figure", "princess")

# Each rival: the pose of one princess body, her own skin, hair and lip tones.
RIVALS = [
    ("body_0", {"skin": ("#FFE3D3", "#D9967C"), "hair": ("#6B4FA0", "#45306E"), "lip": "#C2456E"}),
    ("body_1", {"skin": ("#C98E6B", "#93583A"), "hair": ("#E85D75", "#A83A4F"), "lip": "#8E2F45"}),
    ("body_2", {"skin": ("#F3CDB0", "#C98B68"), "hair": ("#F4E1B0", "#B99A5A"), "lip": "#D0566A"}),
]


def inner(svg):
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", svg.strip(), flags=re.S).replace("<defs></defs>", "")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def rival(index, base, look):
    body = open(os.path.join(PRINCESS, base + ".svg")).read()
    skins = {"#F9DCC8": look["skin"], "#E9B797": look["skin"], "#A8704F": look["skin"]}
    for old, (fill, _) in skins.items():
        body = body.replace(old, fill)
    for line in ("#F27825", "#CC6422", "#6B452E", "#E9670E", "#B5591E", "#5F3D29"):
        body = body.replace(line, look["skin"][1])
    for old in ("#E8B65C", "#3B2A2E", "#A8452F"):
        body = body.replace(old, look["hair"][0])
    for old in ("#B87C11", "#251A1C", "#6C2819"):
        body = body.replace(old, look["hair"][1])
    eyes = inner(open(os.path.join(PRINCESS, "eyes_default.svg")).read())
    under = inner(open(os.path.join(PRINCESS, "underwear.svg")).read())
    lips = f'<path d="M302 386 Q320 400 338 386 Q320 394 302 386 Z" fill="{look["lip"]}"/>'
    text = body.replace("</svg>", under + eyes + lips + "\n</svg>")
    write(os.path.join(ROOT, "figure", "contest", f"rival_{index}.svg"), text)


def svg(w, h, body, extra=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n{body}\n</svg>\n'


def ui():
    out = {}
    # The versus sign: a gold star burst with white letters outlined in plum.
    pts = []
    import math
    for i in range(24):
        r = 128 if i % 2 == 0 else 96
        a = math.pi * 2 * i / 24
        pts.append(f"{140 + r * math.cos(a):.1f},{140 + r * math.sin(a):.1f}")
    out["vs"] = svg(280, 280, f'<polygon points="{" ".join(pts)}" fill="#FFC83D" stroke="#E59A1A" stroke-width="6" stroke-linejoin="round"/>'
                    '<circle cx="140" cy="140" r="84" fill="#F27BA6" stroke="#8C3F7E" stroke-width="6"/>'
                    '<text x="140" y="172" font-family="Noto Sans" font-weight="bold" font-size="92" text-anchor="middle" '
                    'fill="#FFFFFF" stroke="#8C3F7E" stroke-width="5" paint-order="stroke">VS</text>')
    # Score card: cream card with a rose band and a star at the top.
    out["card"] = svg(150, 190, '<rect x="6" y="10" width="138" height="174" rx="26" fill="#8C3F7E" opacity="0.2"/>'
                      '<rect x="6" y="4" width="138" height="172" rx="26" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>'
                      '<path d="M9 40 Q9 7 32 7 L118 7 Q141 7 141 40 Z" fill="#F27BA6"/>'
                      '<path d="M75 14 L80 26 L93 27 L83 35 L86 48 L75 41 L64 48 L67 35 L57 27 L70 26 Z" fill="#FFE08A" stroke="#E59A1A" stroke-width="2"/>')
    out["card_bot"] = out["card"].replace("#F27BA6", "#C9A7EB")
    # Totals: a gold pill.
    out["total"] = svg(300, 120, '<rect x="4" y="14" width="292" height="102" rx="51" fill="#E59A1A"/>'
                       '<rect x="4" y="4" width="292" height="102" rx="51" fill="#FFC83D" stroke="#8C3F7E" stroke-width="6"/>'
                       '<rect x="30" y="16" width="240" height="20" rx="10" fill="#FFF0A8" opacity="0.8"/>',
                       ' data-border="50 60 50 60"')
    # Name plate: a plum ribbon.
    out["plate"] = svg(380, 96, '<path d="M10 20 L40 48 L10 76 L70 76 L70 20 Z M370 20 L340 48 L370 76 L310 76 L310 20 Z" fill="#C9A7EB" stroke="#8C3F7E" stroke-width="5" stroke-linejoin="round"/>'
                       '<rect x="40" y="8" width="300" height="80" rx="24" fill="#8C3F7E"/>'
                       '<rect x="52" y="18" width="276" height="12" rx="6" fill="#FFFFFF" opacity="0.2"/>')
    # Speech bubbles between the two heads, the tail towards the speaker's face.
    bubble = ('<rect x="{x}" y="8" width="424" height="204" rx="48" fill="#FFFFFF" stroke="#8C3F7E" stroke-width="6"/>'
              '<path d="M{a} 120 L{b} 160 L{a} 168" fill="#FFFFFF" stroke="#8C3F7E" stroke-width="6" stroke-linejoin="round"/>'
              '<rect x="{c}" y="118" width="10" height="52" fill="#FFFFFF"/>')
    out["speech_left"] = svg(480, 220, bubble.format(x=48, a=52, b=6, c=50))
    out["speech_right"] = svg(480, 220, bubble.format(x=8, a=428, b=474, c=420))
    # The search: a magnifier over a lilac pill.
    out["finding"] = svg(640, 130, '<rect x="4" y="14" width="632" height="112" rx="56" fill="#8C3F7E" opacity="0.25"/>'
                         '<rect x="4" y="4" width="632" height="112" rx="56" fill="#C9A7EB" stroke="#8C3F7E" stroke-width="6"/>'
                         '<circle cx="70" cy="54" r="26" fill="#FFFFFF" stroke="#8C3F7E" stroke-width="8"/>'
                         '<path d="M88 74 L108 94" stroke="#8C3F7E" stroke-width="12" stroke-linecap="round"/>')
    # The end pictures: a crown over a gold ribbon, a heart over a lilac ribbon.
    ribbon = ('<path d="M20 300 L90 330 L20 360 L110 360 L110 300 Z M700 300 L630 330 L700 360 L610 360 L610 300 Z" fill="{dark}" stroke="#8C3F7E" stroke-width="6" stroke-linejoin="round"/>'
              '<rect x="80" y="270" width="560" height="120" rx="36" fill="{fill}" stroke="#8C3F7E" stroke-width="6"/>'
              '<rect x="100" y="284" width="520" height="18" rx="9" fill="#FFFFFF" opacity="0.35"/>')
    crown = ('<path d="M230 240 L250 90 L310 170 L360 60 L410 170 L470 90 L490 240 Z" fill="#FFC83D" stroke="#E59A1A" stroke-width="8" stroke-linejoin="round"/>'
             '<circle cx="250" cy="86" r="16" fill="#FF8A7A" stroke="#8C3F7E" stroke-width="4"/><circle cx="360" cy="56" r="18" fill="#7ED6C1" stroke="#8C3F7E" stroke-width="4"/>'
             '<circle cx="470" cy="86" r="16" fill="#8EC5FF" stroke="#8C3F7E" stroke-width="4"/><rect x="236" y="214" width="248" height="30" rx="10" fill="#E59A1A"/>')
    sparkles = ''.join(f'<path d="M{x} {y - 22} L{x + 6} {y - 6} L{x + 22} {y} L{x + 6} {y + 6} L{x} {y + 22} L{x - 6} {y + 6} L{x - 22} {y} L{x - 6} {y - 6} Z" fill="#FFF0A8" stroke="#E59A1A" stroke-width="3"/>'
                       for x, y in ((120, 160), (610, 140), (560, 40), (160, 50)))
    heart = ('<path d="M360 250 C250 170 250 80 310 70 C340 66 356 86 360 104 C364 86 380 66 410 70 C470 80 470 170 360 250 Z" fill="#C9A7EB" stroke="#8C3F7E" stroke-width="8" stroke-linejoin="round"/>'
             '<path d="M318 96 C300 100 292 118 296 136" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.7"/>')
    out["win"] = svg(720, 410, sparkles + crown + ribbon.format(fill="#FFC83D", dark="#E59A1A"))
    out["lose"] = svg(720, 410, heart + ribbon.format(fill="#C9A7EB", dark="#9E7CC4"))
    # The picker: a framed style card, the prompt and the choice marker.
    out["style_frame"] = svg(460, 760, '<rect x="8" y="20" width="444" height="732" rx="48" fill="#8C3F7E" opacity="0.2"/>'
                             '<rect x="8" y="8" width="444" height="732" rx="48" fill="#FFF6EE" stroke="#8C3F7E" stroke-width="6"/>'
                             '<rect x="34" y="34" width="392" height="560" rx="30" fill="{bg}"/>', "")
    out["pick_style"] = svg(760, 150, '<rect x="8" y="20" width="744" height="122" rx="61" fill="#8C3F7E" opacity="0.25"/>'
                            '<rect x="8" y="8" width="744" height="122" rx="61" fill="#F27BA6" stroke="#8C3F7E" stroke-width="6"/>'
                            '<rect x="40" y="22" width="680" height="20" rx="10" fill="#FFFFFF" opacity="0.3"/>')
    out["pick_mark"] = svg(150, 150, '<circle cx="75" cy="79" r="66" fill="#8C3F7E" opacity="0.25"/>'
                           '<circle cx="75" cy="72" r="66" fill="#7ED6C1" stroke="#8C3F7E" stroke-width="6"/>'
                           '<path d="M42 74 L66 98 L110 50" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    # Stage floor under each contestant.
    out["spot"] = svg(420, 90, '<ellipse cx="210" cy="45" rx="204" ry="40" fill="#FFFFFF" opacity="0.55"/>'
                      '<ellipse cx="210" cy="45" rx="150" ry="26" fill="#FFF6EE" opacity="0.8"/>')
    for name, text in out.items():
        if name == "style_frame":
            write(os.path.join(ROOT, "contest", "style_gala.svg"), text.format(bg="#FBE3EE"))
            write(os.path.join(ROOT, "contest", "style_street.svg"), text.format(bg="#DDF3EE"))
            continue
        write(os.path.join(ROOT, "contest", name + ".svg"), text)


if __name__ == "__main__":
    for i, (base, look) in enumerate(RIVALS):
        rival(i, base, look)
    ui()
