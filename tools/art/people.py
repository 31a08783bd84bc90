"""The enemy soldiers and the hero, drawn by functions with pose parameters per frame."""
import math
from svg import *

SKIN = "#eebb8c"
SKIN_D = "#cf9468"
FG = "#77826f"        # field grey tunic
FG_D = "#5c6657"      # field grey shade
FG_L = "#8d9884"
HELM = "#5d665b"
HELM_L = "#79836f"
BOOT = "#3b2a1f"
BELT = "#4a3524"
WOOD = "#9a5e2e"
METAL = "#4b4d4f"
METAL_L = "#7a7e80"
SMOCK = "#a09a6a"
SMOCK_D = "#6e7048"
SMOCK_B = "#7e6244"

# the hero
JACKET = "#8b8a4f"
JACKET_D = "#6c6b3b"
TROUSER = "#6f6a3d"
CAP = "#8f8d52"
HAIR = "#6b4424"


def walk_phase(i, n):
    return math.sin(2 * math.pi * i / n), math.cos(2 * math.pi * i / n)


# ---------------------------------------------------------------- enemy, front view

def helmet_front(y, para=False):
    if para:
        dome = path(f"M-10 {y+15} Q-11 {y} 0 {y} Q11 {y} 10 {y+15} Z", HELM)
        return dome + line(-9, y + 13, 9, y + 13, FG_D, 1.5)
    dome = path(f"M-10 {y+14} Q-10 {y} 0 {y} Q10 {y} 10 {y+14} L13 {y+18} Q0 {y+15} -13 {y+18} Z", HELM)
    shine = path(f"M-5 {y+5} Q-2 {y+2} 3 {y+2}", None, HELM_L, 2)
    return dome + shine


def head_front(y, para=False, angry=True):
    face = circle(0, y + 17, 7.5, SKIN)
    eyes = circle(-2.8, y + 17, 1.1, OL, None) + circle(2.8, y + 17, 1.1, OL, None)
    brow = (line(-5, y + 14.5, -1.2, y + 15.5, OL, 1.3) + line(5, y + 14.5, 1.2, y + 15.5, OL, 1.3)) if angry else ""
    mouth = line(-2, y + 21.5, 2, y + 21.5, OL, 1.2)
    return face + eyes + brow + mouth + helmet_front(y, para)


def boot_front(lift):
    return lambda L: ellipse(0, L - 1, 5.5, 3 + lift * 0.3, BOOT)


def legs_front(s, trousers=FG_D):
    out = []
    for side, sg in ((-1, 1), (1, -1)):
        lift = max(0.0, sg * s) * 8
        L = 25 - lift
        x = side * 6
        leg = rect(x - 4.5, 8, 9, L - 6, trousers)
        boot = rect(x - 4.5, 8 + L - 12, 9, 10 - 0, BOOT, rx=2)
        sole = ellipse(x, 8 + L - 2, 5.5 + lift * 0.15, 2.5 + lift * 0.35, BOOT)
        out.append(leg + boot + sole)
    return "".join(out)


def torso_front(color=FG, belt=True):
    t = path("M-13 -11 Q-14 -13 -10 -14 L10 -14 Q14 -13 13 -11 L12 10 L13 15 L-13 15 L-12 10 Z", color)
    t += line(0, -13, 0, 12, FG_D, 1.2)
    t += circle(0, -6, 0.9, OL, None) + circle(0, 0, 0.9, OL, None)
    if belt:
        t += rect(-12.5, 5, 25, 4, BELT, sw=1.5) + rect(-2.5, 4.5, 5, 5, METAL_L, sw=1.2)
    return t


def arm_front(side, swing, color=FG, hand=True):
    # swing: -1 .. 1; shown as a slight sideways tilt and a change of length
    foot = (lambda L: circle(0, L, 3.4, SKIN, sw=1.5)) if hand else None
    return limb(side * 13, -11, 19 - max(0.0, swing) * 5, side * (6 + swing * 10), 7, color, foot)


def rifle_back_front():
    # slung rifle, barrel above the right shoulder
    return path("M6 12 L14 -30", None, OL, 5) + path("M6 12 L14 -30", None, WOOD, 2.5) + line(13, -26, 15.5, -36, METAL, 2.5)


def enemy_front(i, n, kind="rifle", weapon_pose=None):
    s, c = walk_phase(i, n)
    bob = -abs(s) * 1.5
    sway = s * 1.2
    parts = []
    if kind == "rifle":
        parts.append(rifle_back_front())
    if kind == "tube":
        parts.append(path("M-4 14 L10 -36", None, OL, 9) + path("M-4 14 L10 -36", None, "#6b7448", 6))
    if kind == "flame":
        parts.append(rect(-14, -24, 11, 32, METAL_L, rx=5) + rect(3, -24, 11, 32, METAL_L, rx=5)
                     + line(-8.5, -21, -8.5, -14, "#a4a8aa", 2) + line(8.5, -21, 8.5, -14, "#a4a8aa", 2))
    if kind == "sapper":
        parts.append(path("M-12 -10 L12 12", None, OL, 3) + line(-14, -15, 14, 16, WOOD, 2))
    trousers = SMOCK_D if kind in ("para", "para_ch") else FG_D
    body = [legs_front(s, trousers)]
    tcol = SMOCK if kind in ("para", "para_ch") else FG
    body.append(torso_front(tcol))
    if kind in ("para", "para_ch"):
        body.append(circle(-6, -4, 3, SMOCK_D, None) + circle(7, 2, 3.5, SMOCK_B, None) + circle(-3, 10, 2.5, SMOCK_D, None)
                    + circle(6, -9, 2.5, SMOCK_B, None))
    sw_l, sw_r = s, -s
    if kind in ("smg", "para", "para_ch"):
        # submachine gun held across the chest
        body.append(limb(-13, -11, 14, 20, 7, tcol) + limb(13, -11, 14, -20, 7, tcol))
        body.append(path("M-12 1 L12 -5", None, OL, 5) + path("M-12 1 L12 -5", None, METAL, 3))
        body.append(line(-2, -1, 0, 7, OL, 3))
        body.append(circle(-7, 0, 3.4, SKIN, sw=1.5) + circle(7, -3, 3.4, SKIN, sw=1.5))
    elif kind == "flame":
        body.append(limb(-13, -11, 15, 15, 7, tcol) + limb(13, -11, 15, -15, 7, tcol))
        body.append(path("M-5 4 L3 16", None, OL, 5) + path("M-5 4 L3 16", None, METAL, 3))
        body.append(path("M-10 -8 Q-18 8 -5 4", None, OL, 4) + path("M-10 -8 Q-18 8 -5 4", None, "#4a4a44", 2))
        body.append(circle(-5, 4, 3.4, SKIN, sw=1.5) + circle(3, 12, 3.4, SKIN, sw=1.5))
    elif kind == "sapper":
        # carries a charge box in both hands
        body.append(limb(-13, -11, 15, 12, 7, tcol) + limb(13, -11, 15, -12, 7, tcol))
        body.append(rect(-9, 2, 18, 11, "#6a5236", rx=2) + line(-9, 6, 9, 6, OL, 1.2) + circle(0, 9, 1.5, "#c03020", None))
        body.append(circle(-8, 4, 3.4, SKIN, sw=1.5) + circle(8, 4, 3.4, SKIN, sw=1.5))
    else:
        body.append(arm_front(-1, sw_l, tcol) + arm_front(1, sw_r, tcol))
    body.append(rect(-3, -15, 6, 4, SKIN, sw=1.5))
    body.append(head_front(-37, para=kind in ("para", "para_ch")))
    parts.append("".join(body))
    return g(g(parts, f"translate({f(sway)} 0)"), f"translate(36 {f(46 + bob)}) scale(1.15)")


# ---------------------------------------------------------------- enemy, side view (facing left)

def helmet_side(y, para=False):
    if para:
        return path(f"M-10 {y+15} Q-10 {y} 1 {y} Q11 {y} 10 {y+15} Z", HELM)
    d = f"M-11 {y+15} Q-11 {y} 1 {y} Q10 {y} 10 {y+12} L14 {y+17} L8 {y+17} L7 {y+15} Z"
    return path(d, HELM) + path(f"M-5 {y+5} Q-1 {y+2} 4 {y+2}", None, HELM_L, 2)


def head_side(y, para=False):
    face = path(f"M-6 {y+11} L-9.5 {y+17} L-7 {y+18} L-7 {y+22} Q-3 {y+26} 3 {y+24} L6 {y+13} Z", SKIN)
    eye = circle(-4, y + 16, 1.1, OL, None)
    return face + eye + helmet_side(y, para)


def boot_side(L):
    return path(f"M-4 {L-9} L4 {L-9} L4 {L+1} L-8 {L+1} Q-9 {L-3} -4 {L-4} Z", BOOT)


def enemy_side(i, n, kind="rifle"):
    s, c = walk_phase(i, n)
    bob = -abs(c) * 1.5
    tcol = SMOCK if kind in ("para",) else FG
    trousers = SMOCK_D if kind in ("para",) else FG_D
    a = s * 28
    parts = []
    # far leg and arm first
    parts.append(limb(1, 8, 26, -a, 9, FG_D if trousers == FG_D else "#5a6044", boot_side))
    if kind == "rifle":
        parts.append(limb(0, -11, 19, a * 0.8, 7, FG_D, lambda L: circle(0, L, 3.2, SKIN_D, sw=1.5)))
    parts.append(limb(-1, 8, 26, a, 9, trousers, boot_side))
    # back kit
    if kind == "flame":
        parts.append(rect(3, -14, 11, 26, METAL_L, rx=4) + line(8, -12, 8, 10, "#5f6264", 1.5))
    if kind == "sapper":
        parts.append(rect(4, -12, 9, 18, "#6a5236", rx=2))
    parts.append(path("M-8 -13 Q-9 -14 -5 -14 L6 -14 Q9 -13 8 -10 L8 15 L-9 15 L-8 10 Z", tcol))
    parts.append(rect(-8.5, 5, 17, 4, BELT, sw=1.5))
    if kind == "para":
        parts.append(circle(-3, -5, 3, SMOCK_D, None) + circle(3, 3, 2.5, SMOCK_B, None) + circle(-4, 10, 2, SMOCK_B, None))
    if kind == "rifle":
        parts.append(path("M-2 12 L6 -30", None, OL, 5) + path("M-2 12 L6 -30", None, WOOD, 2.5) + line(5.5, -27, 7, -36, METAL, 2.5))
        parts.append(limb(0, -11, 19, -a * 0.8, 7, tcol, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    elif kind in ("smg", "para"):
        parts.append(path("M-16 -1 L6 1", None, OL, 5) + path("M-16 -1 L6 1", None, METAL, 3) + line(-4, 0, -4, 7, OL, 3))
        parts.append(limb(0, -11, 13, -35, 7, tcol, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    elif kind == "tube":
        parts.append(path("M-24 -12 L14 -16", None, OL, 9) + path("M-24 -12 L14 -16", None, "#6b7448", 6))
        parts.append(limb(0, -11, 12, -50, 7, tcol, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    elif kind == "flame":
        parts.append(path("M-20 4 L-2 -2", None, OL, 5) + path("M-20 4 L-2 -2", None, METAL, 3))
        parts.append(path("M5 -8 Q4 8 -4 0", None, OL, 2.5))
        parts.append(limb(0, -11, 13, -40, 7, tcol, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    elif kind == "sapper":
        parts.append(limb(0, -11, 19, -a * 0.8, 7, tcol, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    parts.append(rect(-3, -15, 5, 4, SKIN, sw=1.5))
    parts.append(head_side(-37, para=kind == "para"))
    return g(parts, f"translate(36 {f(46 + bob)}) scale(1.15)")


def mirror(content, w):
    return g(content, f"translate({w} 0) scale(-1 1)")


# ---------------------------------------------------------------- special poses

def sapper_plant(i):
    """Kneels, puts the charge down in front of him, sets it, and stands up again."""
    crouch = [0, 5, 10, 10, 5, 0][i]
    parts = []
    for side in (-1, 1):
        hx, hy = side * 6, 8 + crouch
        kx, ky = side * (7 + crouch * 0.9), 8 + crouch + (22 - crouch) * 0.45
        leg = f"M{hx} {hy} L{f(kx)} {f(ky)} L{side*6} 27"
        parts.append(path(leg, None, OL, 11) + path(leg, None, FG_D, 7))
        parts.append(rect(side * 6 - 5, 23, 10, 10, BOOT, rx=2) + ellipse(side * 6, 32, 5.5, 2.5, BOOT))
    body = [torso_front(FG)]
    if i <= 1:
        by = [2, 9][i]
        body.append(limb(-13, -11, 15 + i * 4, 12, 7, FG) + limb(13, -11, 15 + i * 4, -12, 7, FG))
        body.append(rect(-9, by, 18, 11, "#6a5236", rx=2) + line(-9, by + 4, 9, by + 4, OL, 1.2))
        body.append(circle(-8, by + 2, 3.4, SKIN, sw=1.5) + circle(8, by + 2, 3.4, SKIN, sw=1.5))
    elif i <= 3:
        body.append(limb(-13, -11, 18, 14, 7, FG) + limb(13, -11, 18, -14 + (i - 2) * 8, 7, FG))
    else:
        body.append(arm_front(-1, 0, FG) + arm_front(1, 0, FG))
    body.append(rect(-3, -15, 6, 4, SKIN, sw=1.5))
    body.append(head_front(-37))
    parts.append(g(body, f"translate(0 {crouch})"))
    if i >= 2:
        lamp = "#ff5030" if i == 3 else "#902010"
        parts.append(rect(-10, 24, 20, 11, "#6a5236", rx=2) + line(-10, 28, 10, 28, OL, 1.2) + circle(0, 31.5, 2, lamp, None)
                     + rect(-7, 21, 3, 3, METAL, sw=1) + rect(4, 21, 3, 3, METAL, sw=1))
        if i in (2, 3):
            parts.append(circle(-8, 25, 3.4, SKIN, sw=1.5) + circle(8 - (i - 2) * 7, 26 + (i - 2) * 3, 3.4, SKIN, sw=1.5))
    return g(parts, "translate(36 46) scale(1.15)")


def flame(i, length, spread):
    """A downward jet of fire starting at (0, 0)."""
    L = length
    w = spread
    flick = [0, 3, -2, 2, -3, 1][i % 6]
    outer = path(f"M-3 0 Q{-w-flick} {L*0.5} {-w*0.6} {L*0.85} Q0 {L+6} {w*0.6+flick*0.5} {L*0.85} Q{w+flick} {L*0.5} 3 0 Z", "#e8702a", OL, 1.5)
    mid = path(f"M-2 2 Q{-w*0.6} {L*0.5} {-w*0.3} {L*0.75} Q0 {L*0.9} {w*0.35} {L*0.72} Q{w*0.6} {L*0.45} 2 2 Z", "#f5b03c", None)
    core = path(f"M-1 3 Q{-w*0.25} {L*0.4} 0 {L*0.55} Q{w*0.25} {L*0.4} 1 3 Z", "#fff0a0", None)
    return outer + mid + core


def flamethrower_burn(i, n):
    # cell 64 x 160, the soldier centred as in the walking sheet
    body = enemy_front(0, 4, "flame")
    grow = [0.35, 0.7, 1.0, 1.0, 1.0, 0.9, 0.6, 0.3][i]
    fl = g(flame(i, 62 * grow, 10 + 6 * grow), "translate(39.5 110) scale(1.15)") if grow > 0 else ""
    return g(g(body, "translate(0 46)") + fl)


def rifleman_fire(i):
    # aims the tube down at the trench; a flash and smoke at its mouth
    parts = []
    parts.append(legs_front(0))
    parts.append(torso_front(FG))
    parts.append(limb(-13, -11, 12, 30, 7, FG, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    parts.append(limb(13, -11, 12, -30, 7, FG, lambda L: circle(0, L, 3.4, SKIN, sw=1.5)))
    recoil = [0, -2, -1, 0][i]
    tube = g(circle(0, 0, 8, "#6b7448") + circle(0, 0, 5, "#2a2418", None) + rect(-8, -16, 16, 12, "#6b7448", rx=3), f"translate(8 {-6 + recoil})")
    parts.append(tube)
    if i in (0, 1):
        r = [13, 9][i]
        parts.append(poly(star_points(8, 2 + recoil, r, r * 0.45, 7), "#f7c040", OL, 1.5))
    if i in (1, 2, 3):
        k = [0, 0.6, 1.0, 1.3][i]
        parts.append(circle(-4, 10, 5 * k, "#d8d0c0", OL, 1.2, op=0.8) + circle(14, 12, 4 * k, "#d8d0c0", OL, 1.2, op=0.8))
    parts.append(rect(-3, -15, 6, 4, SKIN, sw=1.5))
    parts.append(head_front(-37))
    return g(parts, "translate(36 46) scale(1.15)")


def parachute(collapsed=False):
    # cell 66 x 50; the harness lines end at the soldier's shoulders
    if collapsed:
        can = path("M10 30 Q14 14 33 16 Q52 14 56 30 Q44 24 33 28 Q22 24 10 30 Z", "#cdc6a8")
        return can + line(14, 29, 28, 46) + line(52, 29, 38, 46)
    can = path("M2 24 Q4 2 33 2 Q62 2 64 24 Q56 20 48 24 Q40 19 33 24 Q26 19 18 24 Q10 20 2 24 Z", "#d8d2b4")
    gores = path("M18 24 Q20 8 33 3 M48 24 Q46 8 33 3 M33 24 L33 3", None, "#a89f80", 1.5)
    lines = (line(3, 24, 27, 46, OL, 1) + line(18, 24, 29, 46, OL, 1) + line(48, 24, 37, 46, OL, 1)
             + line(63, 24, 39, 46, OL, 1))
    return can + gores + lines


# ---------------------------------------------------------------- the hero, seen from behind

def hero_head(x, y, turn=0, cap=True):
    p = []
    p.append(ellipse(x - 14 + turn, y + 2, 3.5, 5, SKIN))          # ears
    p.append(ellipse(x + 14 + turn, y + 2, 3.5, 5, SKIN))
    p.append(circle(x, y, 14, SKIN))
    p.append(path(f"M{x-14} {y+1} Q{x-14} {y-14} {x} {y-14} Q{x+14} {y-14} {x+14} {y+1} L{x+11} {y+6} L{x+7} {y+3} "
                  f"L{x+4} {y+8} L{x} {y+4} L{x-4} {y+8} L{x-7} {y+3} L{x-11} {y+6} Z", HAIR, OL, 1.5))
    p.append(path(f"M{x-6} {y-6} l2 5 M{x+2} {y-8} l1 6 M{x+8} {y-4} l0 5", None, "#4f3119", 1.5))
    if cap:
        p.append(path(f"M{x-15} {y-4} Q{x-14} {y-16} {x} {y-17} Q{x+14} {y-16} {x+16} {y-7} L{x+12} {y-3} Q{x} {y-8} {x-15} {y-4} Z", CAP))
        p.append(path(f"M{x-12} {y-7} Q{x} {y-12} {x+13} {y-8}", None, JACKET_D, 1.5))
    return "".join(p)


def hero_torso(dy=0):
    y = 44 + dy
    d = f"M14 {y+10} Q14 {y} 26 {y-2} L52 {y-2} Q64 {y} 64 {y+10} L62 {y+60} L16 {y+60} Z"
    p = [path(d, JACKET)]
    for x in (24, 32, 40, 48, 56):
        p.append(line(x, y + 2, x - (x - 39) * 0.05, y + 58, JACKET_D, 1.5))
    p.append(path(f"M26 {y-2} Q39 {y+6} 52 {y-2}", "#7b7a44", OL, 1.5))   # collar
    p.append(rect(16, y + 48, 46, 6, BELT, sw=1.5))
    return "".join(p)


def hero_rifle(x, top, bottom, flash=0):
    p = [line(x, top, x, bottom, OL, 6), line(x, top + 8, x, bottom, WOOD, 3), line(x, top, x, top + 9, METAL, 3)]
    if flash:
        r = flash
        p.append(poly(star_points(x, top - r * 0.6, r, r * 0.45, 8), "#f8c640", OL, 1.5))
        p.append(circle(x, top - r * 0.6, r * 0.35, "#fff4b0", None))
    return "".join(p)


def hero_arms_aim(dy=0):
    y = 44 + dy
    left = path(f"M18 {y+8} Q22 {y+28} 46 {y+6}", None, OL, 12) + path(f"M18 {y+8} Q22 {y+28} 46 {y+6}", None, JACKET, 8)
    right = path(f"M60 {y+8} Q64 {y+26} 53 {y+22}", None, OL, 12) + path(f"M60 {y+8} Q64 {y+26} 53 {y+22}", None, JACKET, 8)
    hands = circle(48, y + 5, 4.5, SKIN, sw=1.5) + circle(52, y + 21, 4.5, SKIN, sw=1.5)
    return left + right + hands


def hero_shooter(dy=0, turn=0, flash=0, recoil=0):
    p = []
    p.append(hero_rifle(49, 17 + dy + recoil, 72 + dy + recoil, flash))
    p.append(hero_torso(dy))
    hy = 27 + dy + recoil * 0.5
    p.append(g(hero_head(34, hy, 0), rot(turn * 3, 34, hy + 14)))
    p.append(hero_arms_aim(dy + recoil))
    return "".join(p)


def hero_catch(stage):
    """stage 0: arms going up, 1: arms up, 2: caught, hugging it, 3: as 1."""
    p = []
    p.append(line(20, 96, 60, 44, OL, 6) + line(20, 96, 60, 44, WOOD, 3))   # rifle slung on the back
    p.append(hero_torso(0))
    p.append(hero_head(38, 26, 0))
    if stage == 2:
        ends = ((30, 48), (48, 48))
    elif stage == 0:
        ends = ((14, 22), (64, 22))
    else:
        ends = ((20, 6), (58, 6))
    for (sx, sy), (ex, ey) in zip(((18, 52), (60, 52)), ends):
        mx = (sx + ex) / 2 + (-6 if sx < 39 else 6)
        my = (sy + ey) / 2
        p.append(path(f"M{sx} {sy} Q{mx} {my} {ex} {ey}", None, OL, 12) + path(f"M{sx} {sy} Q{mx} {my} {ex} {ey}", None, JACKET, 8))
        p.append(circle(ex, ey, 5, SKIN, sw=1.5))
    if stage == 2:
        p.append(circle(39, 46, 6, "#f7d860", OL, 1.5))
    return "".join(p)


def hero_legs(step=0):
    """step: -1 .. 1 sideways shuffle; 0 is the resting stance."""
    p = []
    p.append(path("M16 98 L62 98 L64 112 L14 112 Z", JACKET))
    for x in (24, 32, 40, 48, 56):
        p.append(line(x, 100, x, 111, JACKET_D, 1.5))
    spread = 11 + abs(step) * 4
    lift_l = max(0, -step) * 7
    lift_r = max(0, step) * 7
    shift = step * 3
    for cx, lift in ((39 - spread + shift, lift_l), (39 + spread + shift, lift_r)):
        p.append(rect(cx - 8, 110, 16, 26 - lift, TROUSER))
        p.append(rect(cx - 8, 130 - lift, 16, 16, BOOT, rx=3))
        p.append(ellipse(cx, 146 - lift, 9, 3, BOOT))
    p.append(path("M16 98 L62 98 L63 106 L15 106 Z", JACKET, OL, 2))
    p.append(rect(22, 96, 34, 4, BELT, sw=1.5))
    return "".join(p)


def hero_full(sq=1.0, lean=0, drop=0, cap=True, rifle=True, arms_up=False):
    """The whole hero for the death animation: sq squashes him towards his feet."""
    p = []
    upper = []
    if rifle:
        upper.append(hero_rifle(49, 17, 72))
    upper.append(hero_torso(0))
    upper.append(hero_head(38, 26, 0, cap))
    if arms_up:
        for sx, ex in ((18, 8), (60, 70)):
            upper.append(path(f"M{sx} 52 Q{(sx+ex)/2} 40 {ex} 26", None, OL, 12) + path(f"M{sx} 52 Q{(sx+ex)/2} 40 {ex} 26", None, JACKET, 8))
            upper.append(circle(ex, 26, 5, SKIN, sw=1.5))
    else:
        upper.append(hero_arms_aim(0))
    p.append(g(hero_legs(0), f"translate(0 {f(146*(1-sq))}) scale(1 {f(sq)})" if sq != 1 else None))
    up_t = f"translate(39 {f(146 - (146 - 100) * sq + drop)}) rotate({f(lean)}) scale(1 {f(sq)}) translate(-39 -100)"
    p.append(g(upper, up_t))
    return "".join(p)


def hero_face_parts(what):
    """Pieces for the end pictures, drawn about (0, 0)."""
    if what == "cap":
        # the hero's side cap left on the parapet, and his rifle
        return (line(-90, 10, 60, -20, OL, 8) + line(-90, 10, 60, -20, WOOD, 5)
                + path("M-30 -6 Q-26 -30 10 -32 Q44 -30 50 -12 L40 -6 Q10 -16 -30 -6 Z", CAP, OL, 2.5))
    # the hero seen from the front on the hill, waving a plain red flag
    p = []
    p.append(line(40, 60, 70, -150, OL, 7) + line(40, 60, 70, -150, WOOD, 4))
    p.append(path("M70 -150 Q110 -170 150 -148 Q190 -128 220 -146 L210 -70 Q180 -54 146 -72 Q110 -90 60 -76 Z", "#c83a2c", OL, 3))
    p.append(rect(-30, 60, 22, 70, TROUSER) + rect(8, 60, 22, 70, TROUSER))
    p.append(rect(-34, 116, 28, 24, BOOT, rx=4) + rect(6, 116, 28, 24, BOOT, rx=4))
    p.append(path("M-44 -30 Q-44 -44 -24 -46 L24 -46 Q44 -44 44 -30 L40 72 L-40 72 Z", JACKET, OL, 2.5))
    for x in (-28, -14, 0, 14, 28):
        p.append(line(x, -40, x, 70, JACKET_D, 2))
    p.append(rect(-41, 50, 82, 8, BELT))
    p.append(path("M40 -36 Q60 -10 46 30", None, OL, 16) + path("M40 -36 Q60 -10 46 30", None, JACKET, 11))
    p.append(path("M-40 -36 Q-70 -20 -66 20", None, OL, 16) + path("M-40 -36 Q-70 -20 -66 20", None, JACKET, 11))
    p.append(circle(46, 34, 8, SKIN) + circle(-66, 24, 8, SKIN))
    p.append(rect(-10, -58, 20, 14, SKIN))
    p.append(ellipse(-29, -80, 6, 9, SKIN) + ellipse(29, -80, 6, 9, SKIN))
    p.append(circle(0, -80, 28, SKIN))
    p.append(circle(-10, -82, 3, OL, None) + circle(10, -82, 3, OL, None))
    p.append(path("M-14 -66 Q0 -54 14 -66 Z", "#7a2a20", OL, 2))
    p.append(path("M-30 -92 Q-28 -118 0 -118 Q28 -118 32 -98 Q0 -112 -30 -92 Z", CAP, OL, 2.5))
    return "".join(p)


def hero_cap(x, y, a):
    return g(path("M-15 2 Q-14 -10 0 -11 Q14 -10 16 -1 L12 3 Q0 -2 -15 2 Z", CAP)
             + path("M-12 -1 Q0 -6 13 -2", None, JACKET_D, 1.5), f"translate({f(x)} {f(y)}) rotate({f(a)})")


def hero_death(i):
    """Hit, stagger, knees give way, down on his knees, falls forward, lies still."""
    sq = [1.0, 0.96, 0.84, 0.7, 0.52, 0.44][i]
    lean = [-6, -14, -10, -4, 3, 5][i]
    p = []
    # the dropped rifle lies in front of him from the second frame on
    if i >= 1:
        a = [0, 60, 75, 80, 82, 82][i]
        p.append(g(line(0, -28, 0, 28, OL, 6) + line(0, -18, 0, 28, WOOD, 3) + line(0, -28, 0, -18, METAL, 3),
                   f"translate({[0, 62, 64, 64, 64, 64][i]} {[0, 118, 134, 140, 142, 142][i]}) rotate({a})"))
    legs = hero_legs(0)
    p.append(g(legs, f"translate(0 {f(146*(1-sq))}) scale(1 {f(sq)})") if sq != 1 else legs)
    upper = [hero_torso(0), hero_head(34, 27, 0, cap=False)]
    y = 44
    if i == 0:
        ends = ((4, 30), (74, 26))
    elif i == 1:
        ends = ((6, 48), (72, 40))
    elif i in (2, 3):
        ends = ((12, 86), (66, 86))
    else:
        ends = ((6, 70), (72, 70))
    for (sx, sy), (ex, ey) in zip(((18, 52), (60, 52)), ends):
        mx, my = (sx + ex) / 2, (sy + ey) / 2 - 6
        upper.append(path(f"M{sx} {sy} Q{f(mx)} {f(my)} {ex} {ey}", None, OL, 12) + path(f"M{sx} {sy} Q{f(mx)} {f(my)} {ex} {ey}", None, JACKET, 8))
        upper.append(circle(ex, ey, 5, SKIN, sw=1.5))
    up_t = f"translate(39 {f(146 - 46 * sq)}) rotate({f(lean)}) scale(1 {f(sq)}) translate(-39 -100)"
    p.append(g(upper, up_t))
    # the cap flies off and lands beside him
    cx, cy, ca = [(38, 13, -25), (56, 12, 40), (64, 34, 80), (66, 112, 160), (66, 128, 175), (66, 130, 180)][i]
    p.append(hero_cap(cx, cy, ca))
    if i == 0:
        p.append(poly(star_points(48, 70, 10, 4, 6), "#f8d060", OL, 1.5))
    if i >= 4:
        k = (i - 3) * 0.5
        p.append(circle(14, 140, 7 * k + 3, "#d8d0c0", OL, 1.2, 0.7) + circle(66, 144, 6 * k + 3, "#d8d0c0", OL, 1.2, 0.7))
    return "".join(p)
