"""Large pictures: the act backgrounds, the redoubts, the scenery, menu and briefing pictures."""
import math
import random
from svg import *
from people import (SKIN, SKIN_D, HAIR, CAP, JACKET, JACKET_D, WOOD, METAL, BELT, hero_face_parts)
import items

W, H = 800, 600

ACTS = {
    1: dict(grass="#93ad55", grass_d="#7c9645", grass_l="#a9c06a", edge="#4f6a34", dirt="#7a5634", floor="#6b4a2e",
            board="#8f6a3e", bag="#cdb27c", bag_d="#a88d5c", lip="#7d9a45"),
    2: dict(grass="#a69a58", grass_d="#8a7c42", grass_l="#bcae6a", edge="#3f5436", dirt="#6e4e32", floor="#634430",
            board="#86603a", bag="#c2a474", bag_d="#9c8054", lip="#a0803c"),
    3: dict(grass="#c3cfdd", grass_d="#a6b4c8", grass_l="#dde6ef", edge="#3c4a60", dirt="#5e4d44", floor="#4e4038",
            board="#76604a", bag="#b4a488", bag_d="#8e8068", lip="#e8eef4"),
}


def blobs(rng, n, x0, y0, x1, y1, rmin, rmax, fill, op=1.0, stroke=None):
    out = []
    for _ in range(n):
        out.append(ellipse(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(rmin, rmax), rng.uniform(rmin, rmax) * 0.6,
                           fill, stroke, 1.5, op))
    return "".join(out)


def tufts(rng, n, x0, y0, x1, y1, col):
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        out.append(path(f"M{f(x-4)} {f(y)} L{f(x-2)} {f(y-6)} M{f(x)} {f(y)} L{f(x)} {f(y-8)} M{f(x+4)} {f(y)} L{f(x+2)} {f(y-6)}",
                        None, col, 1.5))
    return "".join(out)


def trench_floor(c, y0):
    p = [rect(0, y0, W, H - y0 + 20, c["floor"], None)]
    for x in range(0, W, 40):
        p.append(rect(x + 2, y0 + 18, 36, 12, c["board"], OL, 1.5, rx=2))
        p.append(rect(x + 22, y0 + 36, 36, 12, c["board"], OL, 1.5, rx=2))
    return "".join(p)


def forest_edge(act, rng, c):
    p = []
    if act == 1:
        for row, (y0, col, light) in enumerate(((-6, "#4a6530", "#5e7c3a"), (14, c["edge"], "#6a8a44"))):
            for k in range(24):
                x = k * 36 - 14 + rng.uniform(-8, 8) + row * 18
                r = rng.uniform(22, 32)
                y = y0 + rng.uniform(-4, 8)
                p.append(circle(x, y, r, col, OL, 2))
                p.append(circle(x - r * 0.3, y - r * 0.3, r * 0.45, light, None, op=0.8))
        p.append(path("M0 40 Q200 52 400 42 Q600 34 800 46 L800 60 L0 60 Z", "#000000", None, op=0.1))
        return "".join(p)
    col, col_d = ("#34502e", "#253c22") if act == 2 else ("#2c3a52", "#1f2a3e")
    for row in range(2):
        for k in range(30):
            x = k * 30 - 10 + rng.uniform(-6, 6) + row * 15
            base = 26 + row * 22 + rng.uniform(-4, 6)
            h = rng.uniform(44, 64)
            w = rng.uniform(15, 20)
            p.append(poly([(x - w, base), (x, base - h), (x + w, base)], col if row else col_d, OL, 2))
            p.append(poly([(x - w * 0.7, base - h * 0.35), (x, base - h), (x + w * 0.2, base - h * 0.4)], "#ffffff", None, op=0.08))
            if act == 3:
                p.append(poly([(x - w * 0.35, base - h * 0.55), (x, base - h), (x + w * 0.35, base - h * 0.55)], "#e4ecf4", OL, 1.5))
                p.append(path(f"M{f(x-w*0.8)} {f(base-h*0.15)} Q{f(x)} {f(base-h*0.3)} {f(x+w*0.8)} {f(base-h*0.15)}", None, "#dfe8f0", 2.5))
    return "".join(p)


def background(act):
    c = ACTS[act]
    rng = random.Random(act)
    d = Defs()
    p = []
    ground = d.linear([(0, c["grass_d"], 1), (0.2, c["grass"], 1), (1, c["grass"], 1)])
    p.append(rect(0, 0, W, H, ground, None))
    if act in (1, 2):
        soft = d.radial([(0, c["grass_d"], 0.55), (1, c["grass_d"], 0)])
        lite = d.radial([(0, c["grass_l"], 0.6), (1, c["grass_l"], 0)])
        for _ in range(18):
            p.append(ellipse(rng.uniform(0, W), rng.uniform(60, 500), rng.uniform(50, 110), rng.uniform(25, 50), soft, None))
        for _ in range(14):
            p.append(ellipse(rng.uniform(0, W), rng.uniform(60, 500), rng.uniform(40, 90), rng.uniform(20, 40), lite, None))
        # a trodden path across the clearing
        p.append(path("M520 40 Q470 140 540 230 Q610 320 500 420 Q440 470 470 520", None, c["dirt"], 26, 0.35))
        p.append(path("M520 40 Q470 140 540 230 Q610 320 500 420 Q440 470 470 520", None, c["grass_l"], 8, 0.25))
    if act == 1:
        for _ in range(80):
            x, y = rng.uniform(0, W), rng.uniform(60, 505)
            col = rng.choice(("#f4eedc", "#f0d040", "#e090b0", "#f4eedc"))
            for k in range(4):
                a = k * math.pi / 2
                p.append(circle(x + math.cos(a) * 2.2, y + math.sin(a) * 2.2, 1.7, col, None))
            p.append(circle(x, y, 1.2, "#e8a020", None))
        p.append(tufts(rng, 160, 0, 60, W, 510, c["grass_d"]))
    elif act == 2:
        for _ in range(150):
            x, y = rng.uniform(0, W), rng.uniform(50, 510)
            col = rng.choice(("#c8702c", "#d89a34", "#a0502a", "#b8862e", "#8a3a20"))
            p.append(ellipse(x, y, 4.5, 2.4, col, OL, 0.8, rot=rng.uniform(0, 180)))
        p.append(tufts(rng, 110, 0, 60, W, 510, c["grass_d"]))
        for _ in range(70):
            x, y = rng.uniform(0, W), rng.uniform(50, 510)
            p.append(line(x, y, x + rng.uniform(-6, 6), y + rng.uniform(-3, 3), "#5c4a2a", 1.2))
        for _ in range(6):
            x, y = rng.uniform(30, 770), rng.uniform(80, 480)
            p.append(ellipse(x, y, 7, 4, "#8a7a66", OL, 1.5) + ellipse(x - 2, y - 1, 3, 1.5, "#a89a86", None))
    else:
        drift = d.radial([(0, "#f2f6fb", 0.9), (1, "#f2f6fb", 0)])
        hollow = d.radial([(0, "#8d9cb8", 0.5), (1, "#8d9cb8", 0)])
        for _ in range(16):
            p.append(ellipse(rng.uniform(0, W), rng.uniform(60, 500), rng.uniform(60, 120), rng.uniform(20, 40), hollow, None))
        for _ in range(22):
            x, y = rng.uniform(0, W), rng.uniform(60, 500)
            rx = rng.uniform(40, 90)
            p.append(ellipse(x, y, rx, rx * 0.3, drift, None))
            p.append(path(f"M{f(x-rx*0.6)} {f(y+rx*0.18)} Q{f(x)} {f(y+rx*0.3)} {f(x+rx*0.6)} {f(y+rx*0.18)}", None, "#97a6c0", 2, 0.5))
        for k in range(5):
            x0, y0 = rng.uniform(60, 740), rng.uniform(70, 300)
            dx, dy = rng.uniform(-20, 20), rng.uniform(30, 40)
            for j in range(12):
                x, y = x0 + dx * j / 3 + (j % 2) * 7, y0 + dy * j / 3
                if y < 505:
                    p.append(ellipse(x, y, 2.5, 3.8, "#8796b2", None, 0.7))
        for _ in range(90):
            p.append(circle(rng.uniform(0, W), rng.uniform(50, 510), rng.uniform(0.8, 1.8), "#ffffff", None, 0.8))
    p.append(forest_edge(act, rng, c))
    p.append(trench_floor(c, 520))
    if act == 3:
        night = d.radial([(0.35, "#0c1430", 0.15), (1, "#0c1430", 0.6)], cx=0.35, cy=0.35, r=0.8)
        p.append(rect(0, 0, W, H, night, None))
    return p, d


def backgrounds(sheet):
    for act in (1, 2, 3):
        p, d = background(act)
        sheet("data", f"fon_{act}", (W, H), ["".join(p)], defs=d)


def shade(col, k):
    """The colour col made lighter (k > 0) or darker (k < 0)."""
    r, g_, b = int(col[1:3], 16), int(col[3:5], 16), int(col[5:7], 16)
    t = 255 if k > 0 else 0
    k = abs(k)
    return "#%02x%02x%02x" % tuple(int(v + (t - v) * k) for v in (r, g_, b))


def sandbag(x, y, w, h, c, snow=False, tone=0.0):
    fill = shade(c["bag"], tone) if tone else c["bag"]
    s = path(f"M{f(x+4)} {f(y)} Q{f(x+w/2)} {f(y-3)} {f(x+w-4)} {f(y)} Q{f(x+w+2)} {f(y+h/2)} {f(x+w-4)} {f(y+h)} "
             f"Q{f(x+w/2)} {f(y+h+3)} {f(x+4)} {f(y+h)} Q{f(x-2)} {f(y+h/2)} {f(x+4)} {f(y)} Z", fill)
    s += path(f"M{f(x+6)} {f(y+h-4)} Q{f(x+w/2)} {f(y+h-1)} {f(x+w-6)} {f(y+h-4)}", None, c["bag_d"], 2)
    s += path(f"M{f(x+8)} {f(y+4)} Q{f(x+w*0.4)} {f(y+1)} {f(x+w*0.6)} {f(y+3)}", None, shade(fill, 0.35), 2)
    s += line(x + w * 0.22, y + 4, x + w * 0.22, y + h - 5, c["bag_d"], 1.2, 0.7)
    s += line(x + w * 0.78, y + 4, x + w * 0.78, y + h - 5, c["bag_d"], 1.2, 0.7)
    if snow:
        s += path(f"M{f(x+2)} {f(y+3)} Q{f(x+w/2)} {f(y-6)} {f(x+w-2)} {f(y+3)} Q{f(x+w*0.7)} {f(y+6)} {f(x+w/2)} {f(y+4)} "
                  f"Q{f(x+w*0.3)} {f(y+7)} {f(x+2)} {f(y+3)} Z", "#eef3f8", OL, 1.5)
    return s


def redoubt_face(act, h=112):
    """The trench's far wall as the player sees it, in screen pixels (800 x h)."""
    c = ACTS[act]
    rng = random.Random(10 + act)
    p = []
    p.append(rect(-5, 0, W + 10, 14, c["lip"], OL, 2))
    p.append(tufts(rng, 60, 0, 4, W, 12, "#5f7a3a" if act == 1 else "#7a6030" if act == 2 else "#c0ccd8"))
    p.append(rect(-5, 56, W + 10, h - 56 + 5, c["dirt"], None))
    for x in range(0, W, 26):
        p.append(rect(x, 60, 22, h - 60 + 4, c["board"], OL, 1.5))
    bw, bh = 52, 19
    for row in range(3):
        y = 8 + row * 17
        off = (row % 2) * bw / 2 - 10
        for k in range(-1, W // bw + 2):
            tone = rng.choice((0.0, 0.0, 0.08, -0.08, -0.14))
            p.append(sandbag(off + k * bw, y + rng.uniform(-1, 1), bw - 2, bh, c, snow=(act == 3 and row < 2 and rng.random() < 0.8 - row * 0.4), tone=tone))
    for x in range(60, W, 170):
        xx = x + rng.uniform(-20, 20)
        p.append(rect(xx - 4, 0, 8, 64, "#7a5836", OL, 2) + line(xx - 1, 4, xx - 1, 60, "#98744a", 1.5))
    if act == 1:
        for _ in range(14):
            x = rng.uniform(0, W)
            p.append(circle(x, rng.uniform(2, 8), 2, rng.choice(("#f4eedc", "#f0d040")), None))
    if act == 2:
        p.append(rect(-5, 56, W + 10, 10, "#7a5230", OL, 2, rx=5))
        for x in range(10, W, 90):
            p.append(ellipse(x, 61, 4, 4, "#a57a48", OL, 1.5))
    p.append(rect(-5, 56, W + 10, 6, "#000000", None, op=0.2))
    p.append(rect(-5, h - 10, W + 10, 14, "#000000", None, op=0.25))
    if act == 3:
        for x in range(8, W, 23):
            p.append(path(f"M{x} 58 l3 {4 + (x * 7) % 9} l3 -{4 + (x * 7) % 9} Z", "#dfe8f2", OL, 1))
    return "".join(p)


def redoubts(sheet):
    for act in (1, 2, 3):
        c = ACTS[act]
        face = redoubt_face(act)
        squashed = g(face, f"scale(1 {f(1/0.62)})")
        layer = face + g(trench_floor(c, 0), "translate(0 112)").replace(f'height="{H+20}"', 'height="90"')
        sheet("data", f"redut_{act}", (W, 180), [squashed, layer])


# ---------------------------------------------------------------- scenery (two patterns: sprite and layer)

def tree(kind):
    """A leafy tree seen from above and in front; the trunk's foot is the shot stop point."""
    cx, cy = 70, 90
    base = cy + (10 if kind in (2, 4) else 15)
    rng = random.Random(kind)
    leaf, leaf_d, leaf_l, bark = {
        1: ("#5f8a3a", "#4a7030", "#7aa44a", "#7a5434"),
        2: ("#86a848", "#6c8c3a", "#a0c060", "#e8e4d8"),
        3: ("#4e7a38", "#3c642c", "#6a9448", "#6a4a30"),
        4: ("#6a9440", "#557a34", "#88b058", "#74503a"),
    }[kind]
    p = []
    p.append(ellipse(cx - 6, base - 2, 26, 8, "#000000", None, op=0.2))
    p.append(path(f"M{cx-6} {base} L{cx-4} {cy-10} L{cx+4} {cy-10} L{cx+6} {base} Q{cx} {base+3} {cx-6} {base} Z", bark))
    if kind == 2:
        for y in range(base - 18, base, 7):
            p.append(line(cx - 4, y, cx, y, OL, 1.5))
    p.append(path(f"M{cx-10} {base} Q{cx-6} {base-4} {cx-4} {base-8} M{cx+10} {base} Q{cx+6} {base-4} {cx+4} {base-8}", None, OL, 2))
    r = {1: 42, 2: 34, 3: 38, 4: 40}[kind]
    ccy = base - 14 - r
    lumps = []
    for k in range(9):
        a = 2 * math.pi * k / 9 + rng.uniform(-0.2, 0.2)
        lumps.append(circle(cx + math.cos(a) * r * 0.62, ccy + math.sin(a) * r * 0.55, r * 0.48, leaf, OL, 2))
    p.append("".join(lumps))
    p.append(circle(cx, ccy, r * 0.7, leaf, None))
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        p.append(circle(cx + math.cos(a) * r * 0.4 - 4, ccy + math.sin(a) * r * 0.35 - 4, r * 0.22, leaf_l, None, op=0.8))
    for k in range(5):
        a = rng.uniform(0, 2 * math.pi)
        p.append(path(f"M{f(cx+math.cos(a)*r*0.5)} {f(ccy+math.sin(a)*r*0.45)} q4 3 8 0", None, leaf_d, 2))
    if kind == 4:
        for k in range(6):
            a = rng.uniform(0, 2 * math.pi)
            p.append(circle(cx + math.cos(a) * r * 0.6, ccy + math.sin(a) * r * 0.5, 3, "#c84030", OL, 1.2))
    return "".join(p)


def stump(kind):
    cx, cy = 35, 30
    p = [ellipse(cx - 4, cy + 12, 26, 8, "#000000", None, op=0.2)]
    h = 14 if kind == 1 else 10
    r = 16 if kind == 1 else 13
    p.append(path(f"M{cx-r} {cy-5} L{cx-r-2} {cy-5+h} Q{cx} {cy+h+4} {cx+r+2} {cy-5+h} L{cx+r} {cy-5} Z", "#7a5434"))
    p.append(path(f"M{cx-r-2} {cy-5+h} l-6 4 M{cx+r+2} {cy-5+h} l6 4", None, OL, 3))
    p.append(ellipse(cx, cy - 5, r, r * 0.45, "#d8b070"))
    p.append(ellipse(cx, cy - 5, r * 0.6, r * 0.26, None, "#a07840", 1.5) + ellipse(cx, cy - 5, r * 0.25, r * 0.11, None, "#a07840", 1.5))
    if kind == 2:
        p.append(ellipse(cx + 12, cy + 6, 5, 3, "#6a9a3a", OL, 1.5))
    return "".join(p)


def fir(cx, base, height, width, col, col_d, snow=False, shadow=True):
    p = []
    if shadow:
        p.append(path(f"M{f(cx-6)} {f(base+2)} Q{f(cx-width*0.9)} {f(base-height*0.2)} {f(cx-width*2.3)} {f(base-height*0.45)} "
                      f"Q{f(cx-width*0.3)} {f(base-height*0.25)} {f(cx+8)} {f(base-2)} Z", "#000000", None, op=0.16))
    p.append(rect(cx - 5, base - 20, 10, 22, "#6a4a30"))
    tiers = 5
    for t in range(tiers):
        k = t / (tiers - 1)
        top = base - height + k * height * 0.7
        bot = top + height * 0.34
        w = width * (0.35 + 0.65 * k)
        p.append(path(f"M{f(cx)} {f(top)} L{f(cx+w)} {f(bot)} Q{f(cx)} {f(bot-8)} {f(cx-w)} {f(bot)} Z", col))
        p.append(path(f"M{f(cx)} {f(top+6)} L{f(cx-w*0.6)} {f(bot-5)}", None, col_d, 2))
        if snow:
            p.append(path(f"M{f(cx)} {f(top)} L{f(cx+w*0.5)} {f(top+height*0.16)} Q{f(cx)} {f(top+height*0.12)} {f(cx-w*0.5)} {f(top+height*0.16)} Z", "#eef3f8", OL, 1.5))
    return "".join(p)


def lamp_post():
    # cell 160 x 230, foot at (110, 216)
    d = Defs()
    glow = d.radial([(0, "#fff4b0", 0.85), (0.4, "#f8d870", 0.35), (1, "#f8d870", 0)])
    p = []
    p.append(ellipse(62, 206, 58, 22, glow, None))
    p.append(ellipse(110, 217, 12, 4, "#000000", None, op=0.25))
    p.append(rect(102, 204, 16, 14, "#3a3e44", OL, 2, rx=2))
    p.append(rect(106, 30, 8, 176, "#4a4f56"))
    p.append(path("M110 34 Q110 14 86 16 L62 18", None, OL, 6) + path("M110 34 Q110 14 86 16 L62 18", None, "#4a4f56", 3))
    p.append(circle(60, 40, 34, glow, None))
    p.append(path("M50 18 L70 18 L74 30 L46 30 Z", "#3a3e44") + rect(50, 30, 20, 18, "#fff0a0", OL, 2) + path("M46 48 L74 48 L70 54 L50 54 Z", "#3a3e44"))
    p.append(path("M60 60 Q70 80 50 110", None, "#f8f0c0", 0, op=0))
    return "".join(p), d


def scenery(sheet):
    for k in (1, 2, 3, 4):
        t = tree(k)
        sheet("data", f"tree_{k}", (140, 180), [t, t])
    for k in (1, 2):
        s = stump(k)
        sheet("data", f"pen_{k}", (70, 60), [s, s])
    big = fir(34, 546, 540, 72, "#2f4a2c", "#223a22", shadow=False)
    sheet("data", "elka_0", (120, 546), [big, big])
    small = fir(163, 252, 228, 60, "#3f6436", "#2c4a28")
    sheet("data", "elka_1", (240, 260), [small, small])
    lp, d = lamp_post()
    sheet("data", "fonar", (160, 230), [lp, lp], defs=d)


# ---------------------------------------------------------------- menu and end pictures (gdata)

def sky(d, top, bottom):
    return rect(0, 0, W, H, d.linear([(0, top, 1), (1, bottom, 1)]), None)


def hills(rng, y, col, amp, n=8):
    pts = [(0, H)]
    for k in range(n + 1):
        pts.append((k * W / n, y + rng.uniform(-amp, amp)))
    pts.append((W, H))
    d = f"M0 {H} L0 {f(pts[1][1])}"
    for k in range(1, len(pts) - 2):
        x0, y0 = pts[k]
        x1, y1 = pts[k + 1]
        d += f" Q{f(x0 + (x1 - x0) / 2)} {f(y0 - amp)} {f(x1)} {f(y1)}"
    d += f" L{W} {H} Z"
    return path(d, col)


def sandbag_wall(y, c, rows=3, snow=False):
    p = []
    for row in range(rows):
        off = (row % 2) * 30 - 20
        for k in range(-1, W // 60 + 2):
            p.append(sandbag(off + k * 60, y + row * 20, 58, 22, c, snow))
    return "".join(p)


def menu_pictures(sheet):
    rng = random.Random(7)
    d = Defs()
    p = [sky(d, "#e8b070", "#f4dca0")]
    p.append(circle(620, 170, 60, "#f8e8b0", None))
    p.append(hills(rng, 300, "#8a9a5a", 20))
    p.append(hills(rng, 360, "#6f8448", 18))
    for k in range(30):
        x = k * 28 + rng.uniform(-5, 5)
        p.append(poly([(x - 16, 372), (x, 320 - rng.uniform(0, 30)), (x + 16, 372)], "#3f5a34", OL, 2))
    p.append(rect(0, 370, W, 230, "#93ad55", None))
    p.append(blobs(rng, 30, 0, 380, W, 600, 15, 40, "#7c9645", 0.5))
    for k in range(8):
        x, y = rng.uniform(40, 760), rng.uniform(400, 470)
        p.append(g(items.mushroom(rng.randint(1, 5), 0, 3), f"translate({f(x)} {f(y)}) scale(1.2)"))
    p.append(sandbag_wall(500, ACTS[1]))
    p.append(g(items.plane(1, "#6f7f42", "#56642f", "#c8402c", "#f0d050", "#c8402c"), "translate(260 60) scale(-0.9 0.9)"))
    sheet("gdata", "back", (W, H), ["".join(p)], defs=d)

    logo = []
    tw = items.word_width("РУБЕЖАН", 62, 5)
    x0 = (560 - tw) / 2
    logo.append(rect(10, 30, 540, 150, "#5a6a34", OL, 4, rx=18))
    logo.append(rect(20, 40, 520, 130, None, "#8a9a5a", 3, rx=12))
    logo.append(items.word("РУБЕЖАН", x0 + 4, 70, 62, "#2a1c10", "#2a1c10", 12, 5))
    logo.append(items.word("РУБЕЖАН", x0, 66, 62, "#f0c848", OL, 10, 5))
    for x in (40, 520):
        logo.append(poly(star_points(x, 105, 14, 6), "#e8b838", OL, 2))
    sheet("gdata", "logo", (560, 210), ["".join(logo)])

    rng = random.Random(13)
    d = Defs()
    p = [sky(d, "#3a2428", "#a04a30")]
    p.append(hills(rng, 330, "#4a3a30", 18))
    for k in range(6):
        x = rng.uniform(60, 740)
        p.append(path(f"M{f(x)} 360 Q{f(x-30)} 260 {f(x+10)} 180 Q{f(x+40)} 120 {f(x+10)} 60", None, "#6a5a54", 18, 0.5))
    p.append(rect(0, 360, W, 240, "#5a4a38", None))
    p.append(blobs(rng, 20, 0, 370, W, 600, 20, 50, "#4a3a2e", 0.6))
    wall = sandbag_wall(470, ACTS[1])
    p.append(wall)
    for x in (330, 470):
        p.append(circle(x, 470, 26, "#3a2e26", None, op=0.6))
    p.append(g(hero_face_parts("cap"), "translate(400 478) rotate(-12) scale(2.2)"))
    p.append(rect(0, 0, W, H, d.radial([(0.5, "#000000", 0), (1, "#000000", 0.6)]), None))
    sheet("gdata", "scr_scene_game_over", (W, H), ["".join(p)], defs=d)

    rng = random.Random(17)
    d = Defs()
    p = [sky(d, "#8cc0e0", "#f4e8c0")]
    p.append(circle(400, 330, 90, "#fff4c0", None))
    for k in range(12):
        a = math.pi + k * math.pi / 11
        p.append(line(400 + math.cos(a) * 110, 330 + math.sin(a) * 110, 400 + math.cos(a) * 190, 330 + math.sin(a) * 190, "#fff4c0", 10, 0.6))
    p.append(hills(rng, 340, "#8aa858", 16))
    p.append(rect(0, 380, W, 220, "#93ad55", None))
    p.append(path("M250 600 Q400 330 560 600 Z", "#a9c06a"))
    p.append(g(hero_face_parts("flag"), "translate(400 420)"))
    for k in range(10):
        x, y = rng.choice((rng.uniform(30, 300), rng.uniform(500, 770))), rng.uniform(460, 580)
        p.append(g(items.mushroom(rng.randint(1, 5), 0, 3), f"translate({f(x)} {f(y)}) scale(1.4)"))
    sheet("gdata", "scr_scene_victory", (W, H), ["".join(p)], defs=d)


# ---------------------------------------------------------------- briefing (gdata)

def bubble(w, h, tail):
    tx, ty, bx = tail
    d = (f"M30 10 L{w-30} 10 Q{w-8} 10 {w-8} 34 L{w-8} {h-64} Q{w-8} {h-40} {w-30} {h-40} L{bx+30} {h-40} "
         f"L{tx} {ty} L{bx} {h-40} L30 {h-40} Q8 {h-40} 8 {h-64} L8 34 Q8 10 30 10 Z")
    return path(d, "#fbf4e0", OL, 3) + path(f"M24 22 Q{w/2} 16 {w-24} 22", None, "#ffffff", 4, 0.8)


def general():
    # 460 x 440 at the bottom left; the mouth picture goes at (191, 140) of this picture
    p = []
    p.append(path("M20 440 Q30 300 130 280 L320 280 Q420 300 440 440 Z", "#6a6e48"))
    p.append(path("M180 282 L226 360 L272 282 Z", "#5a5e3c"))
    p.append(path("M200 282 L226 330 L252 282 Z", "#e0dcc8"))
    for x, y in ((80, 292), (372, 292)):
        p.append(rect(x - 30, y - 6, 60, 16, "#d8b040", OL, 2, rx=4))
    for k, col in enumerate(("#c83a2c", "#3a6ab0", "#e0b040", "#4a8a40")):
        p.append(rect(100 + (k % 2) * 26, 330 + (k // 2) * 12, 24, 10, col, OL, 1.5))
    for y in (360, 400):
        p.append(circle(226, y, 5, "#d8b040", OL, 1.5))
    p.append(rect(196, 230, 60, 56, SKIN))
    p.append(ellipse(138, 150, 14, 22, SKIN) + ellipse(314, 150, 14, 22, SKIN))
    p.append(ellipse(226, 140, 86, 96, SKIN))
    p.append(path("M150 196 Q226 250 302 196 Q300 232 226 238 Q152 232 150 196 Z", SKIN_D, None, op=0.5))
    # eyes, brows, nose, moustache
    for x in (192, 260):
        p.append(ellipse(x, 110, 11, 8, "#ffffff") + circle(x + 2, 111, 5, OL, None))
        p.append(path(f"M{x-18} 92 Q{x} 80 {x+18} 92", None, "#e8e8e0", 7) + path(f"M{x-18} 92 Q{x} 80 {x+18} 92", None, OL, 2))
    p.append(path("M222 118 Q214 146 226 152 Q238 146 230 118", "#e6a880"))
    p.append(path("M170 170 Q200 150 226 160 Q252 150 282 170 Q256 176 226 168 Q196 176 170 170 Z", "#e8e8e0"))
    # peaked cap, no badge
    p.append(path("M120 70 Q110 10 226 4 Q342 10 332 70 Z", "#6a6e48"))
    p.append(rect(128, 56, 196, 22, "#c83a2c", OL, 3))
    p.append(path("M130 76 Q226 112 322 76 L330 86 Q226 124 122 86 Z", "#2a2a24"))
    p.append(circle(226, 66, 9, "#d8b040", OL, 2))
    return "".join(p)


def general_mouth(open_):
    if open_:
        return path("M10 8 Q35 4 60 8 Q58 32 35 34 Q12 32 10 8 Z", "#7a2a20", OL, 2.5) + path("M20 24 Q35 20 50 24 Q44 32 35 32 Q26 32 20 24 Z", "#d86060", None)
    return path("M10 14 Q35 20 60 14", None, OL, 3)


def hero_portrait():
    # 400 x 420 at the bottom right; eyes at (92, 108), mouth at (106, 182) of this picture
    p = []
    p.append(path("M10 420 Q20 290 100 262 L200 262 Q280 290 300 420 Z", JACKET))
    for x in (60, 90, 120, 150, 180, 210, 240):
        p.append(line(x, 280, x - 6, 420, JACKET_D, 2.5))
    p.append(path("M96 262 Q150 300 204 262 L196 290 Q150 318 104 290 Z", "#7b7a44"))
    p.append(line(230, 262, 120, 420, "#5a4028", 10) + line(230, 262, 120, 420, OL, 2))
    p.append(rect(122, 226, 56, 46, SKIN))
    p.append(ellipse(66, 152, 14, 22, SKIN) + ellipse(226, 152, 14, 22, SKIN))
    p.append(ellipse(146, 150, 80, 88, SKIN))
    p.append(ellipse(104, 172, 14, 9, "#f0a090", None, op=0.6) + ellipse(190, 172, 14, 9, "#f0a090", None, op=0.6))
    p.append(path("M142 130 Q132 160 146 164 Q158 162 150 130", "#e6a880"))
    p.append(path("M70 100 Q70 50 146 52 Q222 50 222 100 Q190 76 146 80 Q100 76 70 100 Z", HAIR))
    # side cap, no badge
    p.append(path("M62 84 Q70 30 150 26 Q226 28 234 74 L214 84 Q146 60 62 84 Z", CAP))
    p.append(path("M80 70 Q150 44 220 66", None, JACKET_D, 3))
    return "".join(p)


def hero_eyes():
    p = []
    for x in (33, 77):
        p.append(ellipse(x, 24, 14, 11, "#ffffff") + circle(x - 2, 25, 6, "#4a3018", None) + circle(x - 4, 22, 2, "#ffffff", None))
        p.append(path(f"M{x-16} 8 Q{x} 0 {x+16} 8", None, HAIR, 5))
    return "".join(p)


def hero_mouth(k):
    if k == 0:
        return path("M12 12 Q35 24 58 12", None, OL, 3)
    h = [0, 10, 18][k]
    return path(f"M12 10 Q35 6 58 10 Q56 {10+h*1.4} 35 {12+h*1.4} Q14 {10+h*1.4} 12 10 Z", "#7a2a20", OL, 2.5) + \
        path(f"M20 {10+h*0.9} Q35 {6+h*0.9} 50 {10+h*0.9} Q44 {12+h*1.2} 35 {12+h*1.2} Q26 {12+h*1.2} 20 {10+h*0.9} Z", "#d86060", None)


def briefing(sheet):
    sheet("gdata", "gszast_general", (460, 440), [general()])
    sheet("gdata", "gszast_general_rot", (70, 40), [general_mouth(False), general_mouth(True)])
    sheet("gdata", "gszast_vostrik", (400, 420), [hero_portrait()])
    sheet("gdata", "gszast_vostrik_glaz", (110, 44), [hero_eyes()])
    sheet("gdata", "gszast_vostrik_rot", (70, 40), [hero_mouth(k) for k in range(3)])
    sheet("gdata", "gszast_oblaco", (480, 260), [bubble(480, 260, (420, 252, 340))])
    sheet("gdata", "gszast_oblaco_2", (500, 260), [bubble(500, 260, (70, 252, 100))])
