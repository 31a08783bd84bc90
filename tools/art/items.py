"""Small pictures: cursor, particles, HUD, shots, dust, planes, mushrooms and bonus items."""
import math
import random
from svg import *
from people import SKIN, HELM, HELM_L, FG, CAP, JACKET, JACKET_D, HAIR, METAL, METAL_L, WOOD

GOLD = "#e8b838"
GOLD_D = "#b8842a"

# stroke glyphs on a 10 x 14 grid
GLYPHS = {
    "Р": "M1 14 L1 0 L6 0 Q10 0 10 4 Q10 8 6 8 L1 8",
    "У": "M0 0 L5 9 M10 0 L4 11 Q3 14 0 14",
    "Б": "M9 0 L1 0 L1 14 L6 14 Q10 14 10 10 Q10 6 6 6 L1 6",
    "Е": "M10 0 L1 0 L1 14 L10 14 M1 7 L8 7",
    "Ж": "M5 0 L5 14 M0 0 L5 7 L10 0 M0 14 L5 7 L10 14",
    "А": "M0 14 L5 0 L10 14 M2.5 8.5 L7.5 8.5",
    "Н": "M1 0 L1 14 M10 0 L10 14 M1 7 L10 7",
    "x": "M1 5 L9 14 M9 5 L1 14",
    "5": "M9 0 L2 0 L1 6 Q4 5 6 5 Q10 5 10 9.5 Q10 14 5 14 Q2 14 1 12",
    "+": "M5 3 L5 13 M0 8 L10 8",
}


def word(text, x, y, size, fill, outline=OL, weight=None, gap=4):
    """Draws text with the stroke glyphs: a thick outline stroke, then the fill stroke."""
    k = size / 14.0
    w = weight or size * 0.22
    d_all = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += 6 * k
            continue
        d_all.append(g(path(GLYPHS[ch], None, outline, (w + 4) / k), f"translate({f(cx)} {f(y)}) scale({f(k)})"))
        cx += (10 + gap) * k
    cx = x
    for ch in text:
        if ch == " ":
            cx += 6 * k
            continue
        d_all.append(g(path(GLYPHS[ch], None, fill, w / k), f"translate({f(cx)} {f(y)}) scale({f(k)})"))
        cx += (10 + gap) * k
    return "".join(d_all)


def word_width(text, size, gap=4):
    k = size / 14.0
    return sum(6 * k if c == " " else (10 + gap) * k for c in text) - gap * k


def cursor(sheet):
    p = path("M2 2 L2 26 L8 20 L13 30 L17 28 L12 18 L21 18 Z", "#f3e3b0", OL, 2)
    p += path("M5 8 L5 19 L8 16", None, "#c8a860", 1.5)
    sheet("data", "cursor", (32, 32), [p])


def text_mark(sheet):
    d = Defs()
    glow = d.radial([(0, "#fff8c0", 1), (0.5, "#e8d040", 0.8), (1, "#e8d040", 0)])
    sheet("data", "text", (16, 16), [circle(8, 8, 8, glow, None)], defs=d)


def zvezda(sheet):
    pats = []
    d = Defs()
    shine = d.radial([(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)])
    for i in range(4):
        s = [1.0, 1.05, 1.1, 1.05][i]
        body = poly(star_points(48, 50, 40 * s, 17 * s), GOLD, OL, 2.5)
        body += poly(star_points(48, 50, 26 * s, 11 * s), "#f6d25a", None)
        a = i * 45
        spark = g(path("M0 -12 L2 -2 L12 0 L2 2 L0 12 L-2 2 L-12 0 L-2 -2 Z", "#fffbe0", None), f"translate(30 30) rotate({a})")
        pats.append(circle(48, 50, 46, shine, None, op=0.5 + 0.1 * i) + body + spark)
    sheet("data", "zvezda", (96, 96), pats, defs=d)


def particles(sheet):
    d = Defs()
    pats = []
    for i, (core, soft) in enumerate(((0.15, 1.0), (0.3, 0.9), (0.45, 0.8), (0.05, 0.6))):
        grad = d.radial([(0, "#ffffff", 1), (core, "#ffffff", 0.85), (1, "#ffffff", 0)])
        pats.append(circle(16, 16, 16 * soft, grad, None))
    sheet("data", "particles", (32, 32), pats, defs=d)


# ---------------------------------------------------------------- HUD

def hero_face(cx, cy, r):
    p = []
    p.append(ellipse(cx - r, cy + 2, r * 0.22, r * 0.3, SKIN) + ellipse(cx + r, cy + 2, r * 0.22, r * 0.3, SKIN))
    p.append(circle(cx, cy, r, SKIN))
    p.append(path(f"M{cx-r*0.95} {cy-r*0.25} Q{cx-r*0.8} {cy-r*1.15} {cx} {cy-r*1.15} Q{cx+r*0.9} {cy-r*1.1} {cx+r*1.02} {cy-r*0.45} Q{cx} {cy-r*0.8} {cx-r*0.95} {cy-r*0.25} Z", CAP))
    p.append(circle(cx - r * 0.35, cy + r * 0.05, r * 0.12, OL, None) + circle(cx + r * 0.35, cy + r * 0.05, r * 0.12, OL, None))
    p.append(path(f"M{cx-r*0.35} {cy+r*0.45} Q{cx} {cy+r*0.7} {cx+r*0.35} {cy+r*0.45}", None, OL, 2))
    p.append(ellipse(cx, cy + r * 0.25, r * 0.12, r * 0.1, "#d98d6a", None))
    return "".join(p)


def enemy_face(cx, cy, r):
    p = []
    p.append(circle(cx, cy + r * 0.1, r * 0.92, SKIN))
    p.append(line(cx - r * 0.55, cy + r * 0.05, cx - r * 0.15, cy + r * 0.2, OL, 2.5) + line(cx + r * 0.55, cy + r * 0.05, cx + r * 0.15, cy + r * 0.2, OL, 2.5))
    p.append(circle(cx - r * 0.33, cy + r * 0.32, r * 0.1, OL, None) + circle(cx + r * 0.33, cy + r * 0.32, r * 0.1, OL, None))
    p.append(path(f"M{cx-r*0.3} {cy+r*0.72} Q{cx} {cy+r*0.58} {cx+r*0.3} {cy+r*0.72}", None, OL, 2))
    p.append(helmet_big(cx, cy - r * 0.1, r * 1.1))
    return "".join(p)


def helmet_big(cx, cy, r, col=HELM):
    d = (f"M{cx-r*0.85} {cy+r*0.15} Q{cx-r*0.9} {cy-r*0.95} {cx} {cy-r*0.95} Q{cx+r*0.9} {cy-r*0.95} {cx+r*0.85} {cy+r*0.15} "
         f"L{cx+r*1.05} {cy+r*0.45} Q{cx} {cy+r*0.25} {cx-r*1.05} {cy+r*0.45} Z")
    return path(d, col, OL, 2.5) + path(f"M{cx-r*0.45} {cy-r*0.5} Q{cx-r*0.1} {cy-r*0.75} {cx+r*0.3} {cy-r*0.72}", None, HELM_L, 3)


def hud(sheet):
    sheet("data", "golova_vostrika", (64, 64), [hero_face(32, 36, 22)])
    sheet("data", "golova_nemca", (64, 64), [enemy_face(32, 34, 22)])
    sheet("data", "kaska", (60, 48), [helmet_big(30, 26, 24, "#8a8f86"), helmet_big(30, 26, 24)])
    icons = [icon_gun, icon_magnet, icon_rocket, icon_clock, icon_plane, None]
    pats = []
    for i, ic in enumerate(icons):
        # dark, so that the head-up display's yellow-green figures read on it
        plaque = rect(2, 4, 92, 64, "#4a3c28", OL, 2.5, rx=10) + rect(6, 8, 84, 56, None, "#8a7650", 1.5, rx=7)
        if ic:
            plaque += circle(26, 36, 21, "#e9dcb4", GOLD_D, 2) + g(ic(), "translate(26 36) scale(0.75)")
        pats.append(plaque)
    sheet("data", "bonus_label", (96, 72), pats)


# ---------------------------------------------------------------- icons (drawn about (0, 0), about 40 px)

def icon_gun():
    return (path("M-18 6 L-4 4 L-4 10 L-10 16 L-15 14 L-12 8 L-18 8 Z", WOOD) + rect(-6, 1, 24, 6, METAL)
            + rect(16, 2, 4, 3, METAL) + path("M-2 8 L0 14 L4 14 L3 8", None, OL, 2)
            + rect(-12, -14, 6, 12, GOLD, rx=2) + rect(-4, -14, 6, 12, GOLD, rx=2) + rect(4, -14, 6, 12, GOLD, rx=2))


def icon_magnet():
    return (path("M-14 -4 L-14 4 A14 14 0 0 0 14 4 L14 -4 L6 -4 L6 4 A6 6 0 0 1 -6 4 L-6 -4 Z", "#c83a2c")
            + rect(-14, -14, 8, 10, "#d8d8d8") + rect(6, -14, 8, 10, "#d8d8d8"))


def icon_rocket():
    return (path("M0 -18 Q7 -10 6 8 L-6 8 Q-7 -10 0 -18 Z", "#b8c0c4") + path("M-6 2 L-11 12 L-6 10 Z M6 2 L11 12 L6 10 Z", "#c83a2c")
            + path("M-4 9 Q0 20 4 9 Z", "#f5a030", OL, 1.5) + circle(0, -6, 2.5, "#5a8ab0", OL, 1.5))


def icon_clock():
    return (path("M-11 -16 L11 -16 L11 -13 Q11 -4 2 0 Q11 4 11 13 L11 16 L-11 16 L-11 13 Q-11 4 -2 0 Q-11 -4 -11 -13 Z", "#d8e8f0")
            + path("M-7 -11 L7 -11 Q5 -5 0 -2 Q-5 -5 -7 -11 Z", "#e0b050", None)
            + path("M-8 14 Q0 4 8 14 Z", "#e0b050", None) + rect(-14, -19, 28, 4, WOOD, rx=1.5) + rect(-14, 15, 28, 4, WOOD, rx=1.5))


def icon_plane():
    return (path("M-18 0 Q-16 -4 -8 -4 L14 -3 L18 -8 L20 -8 L19 0 L20 8 L18 8 L14 3 L-8 4 Q-16 4 -18 0 Z", "#7a8a4c")
            + path("M-4 -4 L0 -18 L6 -18 L6 -4 Z M-4 4 L0 18 L6 18 L6 4 Z", "#6d7c43")
            + circle(3, -12, 3, "#c83a2c", OL, 1.2) + circle(3, 12, 3, "#c83a2c", OL, 1.2) + line(-20, -6, -20, 6, OL, 2))


def icon_heart():
    return path("M0 14 Q-18 2 -16 -7 Q-13 -16 -4 -13 Q-1 -11 0 -8 Q1 -11 4 -13 Q13 -16 16 -7 Q18 2 0 14 Z", "#d8403a")


def icon_shovel():
    return (line(-12, -14, 6, 6, OL, 6) + line(-12, -14, 6, 6, WOOD, 3) + line(-15, -11, -9, -17, OL, 3)
            + path("M3 3 L9 -3 L18 8 Q16 16 8 18 Z", METAL_L))


def icon_mushroom_plus():
    return (path("M-6 4 L-5 14 L5 14 L6 4 Z", "#f0e0c0") + path("M-16 5 Q-16 -12 0 -12 Q16 -12 16 5 Z", "#c8402c")
            + circle(-7, -3, 2.5, "#f5f0e0", None) + circle(4, -6, 2, "#f5f0e0", None)
            + rect(8, -18, 6, 16, "#6cbf40", OL, 1.5) + rect(3, -13, 16, 6, "#6cbf40", OL, 1.5))


def icon_x5():
    return word("x5", -15, -10, 20, "#f6d25a", OL, 4.5, 2)


# ---------------------------------------------------------------- shots

def shots(sheet):
    d = Defs()
    glow = d.radial([(0, "#fff8d0", 1), (0.6, "#f8c040", 0.8), (1, "#f8a020", 0)])
    sheet("data", "vostrik_bullet", (12, 28), [ellipse(6, 14, 6, 14, glow, None) + ellipse(6, 11, 2.5, 7, "#fff4c0", OL, 1.2)], defs=d)
    rk = (path("M11 2 Q18 10 17 34 L5 34 Q4 10 11 2 Z", "#b8c0c4") + path("M5 24 L0 38 L5 36 Z M17 24 L22 38 L17 36 Z", "#c83a2c")
          + rect(5, 32, 12, 4, METAL) + path("M7 37 Q11 56 15 37 Z", "#f5a030", OL, 1.5) + path("M9 37 Q11 48 13 37 Z", "#fff0a0", None)
          + line(5, 14, 17, 14, OL, 1.2))
    sheet("data", "raketa", (22, 56), [rk])
    bomb = (rect(6, 12, 36, 26, "#6a5236", OL, 2, rx=3) + line(6, 20, 42, 20, OL, 1.5) + circle(24, 11, 8, "#d8d0b0")
            + line(24, 11, 24, 6, OL, 1.5) + line(24, 11, 28, 12, OL, 1.5) + rect(10, 26, 6, 8, "#90301e", OL, 1.2) + rect(32, 26, 6, 8, "#90301e", OL, 1.2))
    sheet("data", "bomba", (48, 48), [bomb])
    gren = (line(8, 32, 24, 16, OL, 7) + line(8, 32, 24, 16, WOOD, 4) + path("M20 10 L30 4 L38 12 L32 22 Z", "#5f665a")
            + line(24, 8, 34 , 18, "#7a826f", 1.5))
    sheet("data", "granata", (40, 40), [gren])
    ab = (path("M32 60 Q20 48 20 28 Q20 12 32 10 Q44 12 44 28 Q44 48 32 60 Z", "#5a6058") + path("M24 10 L20 2 L44 2 L40 10 Z", "#4b504a")
          + line(32, 2, 32 , 10, OL, 1.5) + path("M24 26 Q32 22 40 26", None, "#c0b030", 3) + path("M26 20 Q30 16 32 16", None, "#7a8076", 2))
    sheet("data", "avia_bomb", (64, 64), [ab])


# ---------------------------------------------------------------- dust and blasts

def cloud(cx, cy, r, rng, col, op=1.0, lumps=7):
    out = []
    for k in range(lumps):
        a = 2 * math.pi * k / lumps + rng.uniform(-0.3, 0.3)
        rr = r * rng.uniform(0.45, 0.65)
        out.append(circle(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.45, rr, col, OL, 2, op))
    out.append(circle(cx, cy, r * 0.6, col, None, op=op))
    return "".join(out)


def dust(sheet):
    # 1: a mushroom going up in a puff of spores; 2: a small puff where a shot stops; 3: an explosion
    n = 6
    for kind in (1, 2, 3):
        pats = []
        d = Defs()
        for i in range(n):
            t = i / (n - 1)
            rng = random.Random(kind * 100 + i)
            p = []
            if kind == 1:
                r = 14 + 26 * t
                op = 1.0 - 0.75 * t
                p.append(cloud(48, 52 - 8 * t, r, rng, "#e4d6a8", op))
                for k in range(6):
                    a = k * 1.05 + i * 0.2
                    p.append(circle(48 + math.cos(a) * r * 1.1, 52 + math.sin(a) * r * 0.9, 3, "#c8402c" if k % 2 else "#f0e8d0", OL, 1.2, op))
            elif kind == 2:
                r = 8 + 22 * t
                op = 1.0 - 0.8 * t
                p.append(cloud(48, 48, r, rng, "#d8d0c0", op, 6))
                if i < 2:
                    p.append(poly(star_points(48, 48, 16 - 6 * i, 6, 6), "#f8d060", OL, 1.5))
            else:
                r = 16 + 28 * t
                fire = d.radial([(0, "#fff4b0", 1), (0.5, "#f8a030", 1), (1, "#c84020", 1)])
                if i < 3:
                    p.append(poly(star_points(48, 48, 20 + 14 * i, 10 + 8 * i, 9), fire, OL, 2))
                    p.append(cloud(48, 48, r * 0.7, rng, "#f8c050", 0.9, 6))
                else:
                    op = 1.0 - 0.6 * (i - 3) / 2
                    p.append(cloud(48, 46 - 4 * (i - 3), r, rng, "#8a8076", op, 8))
                    p.append(cloud(48, 48, r * 0.45, rng, "#f0a040", op * (1 - (i - 3) / 3), 5))
                for k in range(5):
                    a = k * 1.26 + 0.4
                    dist = 18 + 26 * t
                    p.append(rect(48 + math.cos(a) * dist - 2, 48 + math.sin(a) * dist - 2, 4, 4, "#5a4030", OL, 1, 1 - t * 0.7))
            pats.append("".join(p))
        sheet("data", f"dust_{kind}", (96, 96), pats, defs=d)


# ---------------------------------------------------------------- planes (seen from above, nose to the left)

def plane(i, top, under, nose, roundel_out, roundel_in, enemy=False):
    p = []
    tip = "#e0c040" if enemy else top
    if enemy:
        wing_top = "M84 74 L92 10 L120 10 L124 74 Z"
        wing_bot = "M84 86 L92 150 L120 150 L124 86 Z"
        tips = "M92 10 L120 10 L119 22 L90 22 Z M92 150 L120 150 L119 138 L90 138 Z"
    else:
        wing_top = "M86 74 Q90 8 106 6 Q120 6 122 74 Z"
        wing_bot = "M86 86 Q90 152 106 154 Q120 154 122 86 Z"
        tips = ""
    p.append(path(wing_top, top) + path(wing_bot, top))
    p.append(path("M114 14 L122 74 L116 74 Z M114 146 L122 86 L116 86 Z", under, None))
    if tips:
        p.append(path(tips, tip, OL, 1.5))
    if enemy:
        for k in range(5):
            p.append(ellipse(100 + (k * 7) % 15, 30 + k * 8, 5, 3, under, None, 0.6))
            p.append(ellipse(100 + (k * 5) % 15, 100 + k * 8, 5, 3, under, None, 0.6))
    for y in (34, 126):
        p.append(circle(106, y, 9, roundel_out, OL, 1.5) + circle(106, y, 4.5, roundel_in, None))
    # tail
    fin = "#c8402c" if not enemy else "#e0c040"
    p.append(path("M178 80 L198 56 L212 56 L206 80 L212 104 L198 104 Z", top))
    p.append(path("M202 60 L212 56 L210 64 Z M202 100 L212 104 L210 96 Z", fin, None))
    # fuselage
    p.append(path("M40 80 Q40 66 62 64 L186 72 Q214 76 214 80 Q214 84 186 88 L62 96 Q40 94 40 80 Z", top))
    p.append(path("M60 88 L186 86 L186 88 L62 96 Z", under, None))
    p.append(line(150, 73, 150, 87, under, 1.5) + line(70, 66, 70, 94, under, 1.5))
    p.append(path("M40 80 Q40 66 56 64.5 L58 95.5 Q40 94 40 80 Z", nose))
    for y in (68, 92):
        p.append(line(60, y, 70, y, "#3a3a3a", 3))
    p.append(ellipse(98, 80, 16, 6.5, "#9ec4d8", OL, 1.5) + line(92, 74, 92, 86, OL, 1) + line(104, 74, 104, 86, OL, 1))
    p.append(path("M88 77 Q94 75 100 76", None, "#e0f0f8", 1.5))
    p.append(line(190, 80, 210, 80, OL, 2))
    # propeller: a blurred disc and the blades at the frame's angle
    a = i * 45
    p.append(ellipse(36, 80, 4, 22, "#d8d0c0", OL, 1, 0.45))
    p.append(g(line(0, -22, 0, 22, OL, 4) + line(0, -22, 0, 22, "#5a4838", 2), f"translate(36 80) scale(0.3 1) rotate({a})"))
    p.append(circle(38, 80, 4, "#d8d8d8", OL, 1.5))
    return "".join(p)


def planes(sheet):
    sheet("data", "plane_rus", (224, 160), [plane(i, "#6f7f42", "#56642f", "#c8402c", "#f0d050", "#c8402c") for i in range(4)])
    sheet("data", "plane_nem", (224, 160), [plane(i, "#747c86", "#565d66", "#e0c040", "#f0f0e8", "#30343a", True) for i in range(4)])


# ---------------------------------------------------------------- mushrooms

MUSH = {
    # cap colour, cap shade, stem, spots, shape
    1: ("#d0402c", "#a83020", "#f2e8d0", "#f8f4e8", "dome"),
    2: ("#8c5632", "#6e4024", "#e8dcc0", None, "bun"),
    3: ("#e8a830", "#c48820", "#f0d080", None, "funnel"),
    4: ("#e07a3a", "#b85c28", "#f0e0c8", "#f6c89c", "flat"),
    5: ("#a45a9a", "#804078", "#f4ece0", None, "round"),
}
HITS = {1: 4, 2: 3, 3: 4, 4: 5, 5: 3}


def mushroom(kind, stage, stages, cx=24, cy=26, defs=None):
    cap, shade, stem, spots, shape = MUSH[kind]
    rng = random.Random(kind * 10 + stage)
    dmg = stage / max(1, stages - 1)
    p = []
    p.append(ellipse(cx, cy + 16, 13, 3.5, "#000000", None, op=0.18))
    tilt = [0, 4, -6, 9, -10][min(stage, 4)] if stage else 0
    sw_ = 9 if shape in ("bun",) else 7
    p.append(path(f"M{cx-sw_/2} {cy} Q{cx-sw_/2-1} {cy+12} {cx-sw_/2-2} {cy+16} L{cx+sw_/2+2} {cy+16} Q{cx+sw_/2+1} {cy+12} {cx+sw_/2} {cy} Z", stem))
    if shape == "dome":
        c = f"M{cx-17} {cy+2} Q{cx-17} {cy-16} {cx} {cy-16} Q{cx+17} {cy-16} {cx+17} {cy+2} Q{cx} {cy-2} {cx-17} {cy+2} Z"
    elif shape == "bun":
        c = f"M{cx-16} {cy+1} Q{cx-18} {cy-14} {cx} {cy-14} Q{cx+18} {cy-14} {cx+16} {cy+1} Q{cx} {cy+4} {cx-16} {cy+1} Z"
    elif shape == "funnel":
        c = f"M{cx-16} {cy-10} Q{cx} {cy-15} {cx+16} {cy-10} Q{cx+10} {cy-2} {cx+4} {cy+1} L{cx-4} {cy+1} Q{cx-10} {cy-2} {cx-16} {cy-10} Z"
    elif shape == "flat":
        c = f"M{cx-18} {cy} Q{cx-16} {cy-12} {cx} {cy-12} Q{cx+16} {cy-12} {cx+18} {cy} Q{cx} {cy+3} {cx-18} {cy} Z"
    else:
        c = f"M{cx-15} {cy+1} Q{cx-16} {cy-17} {cx} {cy-17} Q{cx+16} {cy-17} {cx+15} {cy+1} Q{cx} {cy+3} {cx-15} {cy+1} Z"
    capg = [path(c, cap)]
    capg.append(path(f"M{cx-9} {cy-8} Q{cx-4} {cy-12} {cx+2} {cy-12}", None, "#ffffff", 2.5, op=0.45))
    if spots:
        for sx, sy, r in ((-8, -5, 2.6), (3, -10, 2.2), (9, -3, 2.4), (-1, -3, 1.6)):
            capg.append(circle(cx + sx, cy + sy, r, spots, None))
    if shape == "funnel":
        capg.append(path(f"M{cx-12} {cy-10} Q{cx} {cy-13} {cx+12} {cy-10}", None, shade, 1.5))
    bites = ((-15, -6, 5.5), (13, -10, 5), (1, -16, 5), (16, -1, 4.5), (-8, -14, 4.5))[:stage]
    clip = None
    if bites and defs is not None:
        cid = f"bite{kind}_{stage}"
        d = f"M0 0 H48 V48 H0 Z " + " ".join(
            f"M{f(cx+bx-r)} {f(cy+by)} a{f(r)} {f(r)} 0 1 0 {f(2*r)} 0 a{f(r)} {f(r)} 0 1 0 {f(-2*r)} 0 Z" for bx, by, r in bites)
        defs.raw(f'<clipPath id="{cid}"><path d="{d}" clip-rule="evenodd"/></clipPath>')
        clip = cid
    capsvg = "".join(capg)
    if clip:
        capsvg = f'<g clip-path="url(#{clip})">{capsvg}</g>'
        defs.raw(f'<clipPath id="cap{kind}_{stage}"><path d="{c}"/></clipPath>')
        rims = "".join(circle(cx + bx, cy + by, r, None, OL, 2.5) for bx, by, r in bites)
        capsvg += f'<g clip-path="url(#cap{kind}_{stage})">{rims}</g>'
    p.append(g(capsvg, f"rotate({tilt} {cx} {cy+14})"))
    for k in range(stage):
        bx = cx + (-1 if k % 2 == 0 else 1) * rng.uniform(3, 9)
        by = cy - rng.uniform(3, 9)
        p.append(path(f"M{f(bx)} {f(by)} l{f(rng.uniform(-3,3))} {f(rng.uniform(3,5))} l{f(rng.uniform(-3,3))} {f(rng.uniform(2,4))}", None, OL, 1.5))
    for k in range(stage):
        p.append(circle(cx + (k * 7 % 20) - 10, cy + 15 - (k % 2), 1.8, cap, OL, 1))
    if dmg >= 0.99:
        # the last stage (never shown in play): a crumbled stump
        p = [ellipse(cx, cy + 16, 13, 3.5, "#000000", None, op=0.18), path(f"M{cx-5} {cy+8} L{cx-6} {cy+16} L{cx+6} {cy+16} L{cx+5} {cy+8} Z", stem)]
        for k in range(5):
            p.append(circle(cx + rng.uniform(-12, 12), cy + rng.uniform(6, 16), 2.5, cap, OL, 1.2))
    return "".join(p)


def mushrooms(sheet):
    for k in range(1, 6):
        n = HITS[k]
        d = Defs()
        sheet("data", f"grib_{k}", (48, 48), [mushroom(k, s, n, defs=d) for s in range(n)], defs=d)
    d = Defs()
    glow = d.radial([(0, "#f8e060", 0.7), (1, "#f86020", 0)])
    pats = []
    for i in range(4):
        p = []
        p.append(circle(24, 22, 20 + [0, 2, 4, 2][i], glow, None))
        p.append(ellipse(24, 42, 13, 3.5, "#000000", None, op=0.18))
        p.append(path("M20 26 Q19 38 18 42 L30 42 Q29 38 28 26 Z", "#e8dcc0"))
        p.append(path("M7 28 Q7 8 24 8 Q41 8 41 28 Q24 24 7 28 Z", "#3e3a34"))
        for sx, sy in ((15, 17), (24, 13), (32, 19), (21, 22)):
            p.append(circle(sx, sy, 2.4, "#f0c030" if (sx + i) % 3 else "#f86020", None))
        p.append(path("M24 8 Q26 2 30 1", None, OL, 2))
        p.append(poly(star_points(31, 1, 4 + (i % 2) * 2, 2, 6), "#f8d040", OL, 1))
        pats.append("".join(p))
    sheet("data", "grib_mazyt", (48, 48), pats, defs=d)
    d = Defs()
    glow = d.radial([(0, "#fff8c0", 0.9), (1, "#f8e060", 0)])
    pats = []
    for i in range(4):
        p = []
        p.append(circle(28, 26, 24 + [0, 2, 4, 2][i], glow, None))
        p.append(ellipse(28, 48, 15, 4, "#000000", None, op=0.18))
        p.append(path("M23 30 Q22 44 21 48 L35 48 Q34 44 33 30 Z", "#f4ecd8"))
        p.append(path("M8 32 Q8 10 28 10 Q48 10 48 32 Q28 27 8 32 Z", GOLD))
        p.append(path("M14 22 Q20 14 30 14", None, "#fff4c0", 3))
        p.append(poly(star_points(28, 22, 7, 3), "#fff4c0", OL, 1.2))
        a = i * 90
        p.append(g(path("M0 -7 L1.5 -1.5 L7 0 L1.5 1.5 L0 7 L-1.5 1.5 L-7 0 L-1.5 -1.5 Z", "#ffffff", None), f"translate({[44, 12, 46, 10][i]} {[8, 12, 40, 38][i]}) rotate({a})"))
        pats.append("".join(p))
    sheet("data", "grib_priz", (56, 56), pats, defs=d)


# ---------------------------------------------------------------- bonus items

def bonuses(sheet):
    table = (("bonus_gun", icon_gun, "#e8dcb4"), ("bonus_magnit", icon_magnet, "#e8dcb4"),
             ("bonus_rocket", icon_rocket, "#e8dcb4"), ("bonus_zamedl", icon_clock, "#cfe0ea"),
             ("bonus_4", icon_plane, "#dfe8c8"), ("bonus_x5", icon_x5, "#c8402c"),
             ("bonus_7", icon_heart, "#f4d8d0"), ("bonus_lopata", icon_shovel, "#e8dcb4"),
             ("bonus_gr_plus", icon_mushroom_plus, "#dfe8c8"))
    for name, ic, bg in table:
        d = Defs()
        halo = d.radial([(0.6, "#fff4c0", 0.8), (1, "#fff4c0", 0)])
        pats = []
        for i in range(4):
            s = [1.0, 1.06, 1.1, 1.06][i]
            p = circle(28, 28, 28, halo, None, op=0.4 + 0.2 * (i % 2))
            p += circle(28, 28, 21 * s, GOLD, OL, 2.5) + circle(28, 28, 17 * s, bg, GOLD_D, 1.5)
            p += g(ic(), f"translate(28 28) scale({f(0.8 * s)})")
            sx = 14 + i * 8
            p += path(f"M{sx} 12 L{sx+4} 12 L{sx-4} 44 L{sx-8} 44 Z", "#ffffff", None, op=0.25)
            pats.append(p)
        sheet("data", name, (56, 56), pats, defs=d)
