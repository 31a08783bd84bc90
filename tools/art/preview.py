#!/usr/bin/env python3
"""Renders a mock battlefield frame from the sheets, at the sizes the game draws them.

python3 tools/art/preview.py OUT.png [1|2|3|general|hero]   (needs rsvg-convert)"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "data", "art")
TMP = tempfile.mkdtemp()


def info(name):
    with open(os.path.join(ART, name + ".svg"), encoding="utf-8") as fh:
        head = fh.read(600)
    w = int(re.search(r'width="(\d+)"', head).group(1))
    h = int(re.search(r'height="(\d+)"', head).group(1))
    cw, ch = map(int, re.search(r'data-cell="(\d+) (\d+)"', head).group(1, 2))
    return w, h, cw, ch


def png(name):
    out = os.path.join(TMP, name + ".png")
    if not os.path.exists(out):
        subprocess.run(["rsvg-convert", os.path.join(ART, name + ".svg"), "-o", out], check=True)
    return out


def draw(name, pat, x, y, scale=1.0, centred=True, mirror=False, alpha=1.0, black=False):
    w, h, cw, ch = info(name)
    cols = w // cw
    cx, cy = (pat % cols) * cw, (pat // cols) * ch
    dw, dh = cw * scale, ch * scale
    if centred:
        x, y = x - dw / 2, y - dh / 2
    t = f' transform="translate({x + dw} {y}) scale(-1 1) translate({-x} {-y})"' if mirror else ""
    flt = ' filter="url(#black)"' if black else ""
    return (f'<g{t} opacity="{alpha}"{flt}><svg x="{x}" y="{y}" width="{dw}" height="{dh}" viewBox="{cx} {cy} {cw} {ch}" '
            f'preserveAspectRatio="none"><image href="file://{png(name)}" width="{w}" height="{h}"/></svg></g>')


def scene(act):
    out = []
    out.append(draw(f"fon_{act}", 0, 0, 0, 1, centred=False))
    out.append(draw(f"redut_{act}", 0, 400, 491, 1))  # approximate: scale Y 0.62 handled below
    out[-1] = out[-1].replace('height="180.0"', 'height="111.6"').replace(f'y="401.0"', 'y="435.2"')
    if act == 1:
        sc = [("tree_1", 152, 245), ("tree_2", 288, 109), ("tree_3", 674, 156), ("tree_4", 475, 288)]
    elif act == 2:
        sc = [("elka_1", 547, 200), ("pen_1", 195, 150), ("pen_2", 401, 390), ("pen_2", 650, 125)]
    else:
        sc = [("fonar", 234, 187)]
    gribs = [(1, 0, 100, 200), (2, 1, 330, 250), (3, 2, 520, 330), (4, 3, 620, 420), (5, 1, 220, 380), (1, 2, 700, 260)]
    for k, s, x, y in gribs:
        out.append(draw(f"grib_{k}", s, x, y, 0.78))
    out.append(draw("grib_mazyt", 0, 420, 170, 0.78))
    out.append(draw("grib_priz", 0, 760, 330, 0.62))
    for n, x, y in sc:
        out.append(draw(n, 0, x, y, 1))
    tail = [draw("elka_0", 0, info("elka_0")[2] / 2, 273, 1)] if act == 2 else []
    soldiers = [("nemec_1", 1, 787, 60), ("nemec_2_left", 2, 600, 95), ("nemec_1_right", 3, 330, 165), ("nemec_3", 0, 140, 300),
                ("nemec_4", 2, 460, 230), ("nemec_7_ogon", 3, 560, 390), ("nemec_5", 1, 250, 450), ("nemec_6", 0, 700, 150),
                ("nemec_3_bomba", 2, 60, 420)]
    for n, p, x, y in soldiers:
        out.append(draw(n, p, x - 3, y - 3, 0.58, black=True, alpha=85 / 255))
        out.append(draw(n, p, x, y, 0.58))
    out.append(draw("parawyt", 1, 700 - 33, 150 - 55, 1, centred=False))
    out.append(draw("bomba", 0, 60, 445, 0.54))
    out.append(draw("bonus_gun", 0, 300, 330, 0.62))
    out.append(draw("bonus_x5", 1, 340, 360, 0.62))
    out.append(draw("dust_3", 2, 520, 200, 0.78))
    out.append(draw("dust_1", 2, 180, 200, 0.78))
    out.append(draw("raketa", 0, 460, 300, 0.54))
    out.append(draw("vostrik_bullet", 0, 407, 420, 0.54))
    out.append(draw("vostrik_bullet", 0, 407, 470, 0.54))
    hy = 600 - 75 * 0.78
    out.append(draw("vostrik_diwet", 0, 400, hy, 0.78))
    out.append(draw("vostrik", 0, 400, hy, 0.78))
    out.append(draw("vostrik_strelba", 0, 100, hy, 0.78))
    out.append(draw("vostrik", 1, 100, hy, 0.78))
    out.append(draw("vostrik_dead", 5, 700, hy, 0.78))
    out.append(draw("plane_nem", 1, 200 - 20, 60 - 15, 0.7, black=True, alpha=85 / 255))
    out.append(draw("plane_nem", 1, 200, 60, 0.7))
    out.append(draw("plane_rus", 2, 600, 300, 0.7, mirror=True))
    out.append(draw("golova_vostrika", 0, 10, 20, 0.7, centred=False))
    out.append(draw("golova_nemca", 0, 800 - 10 - 0.7 * 64, 5, 0.7, centred=False))
    for i in range(1, 7):
        out.append(draw("kaska", 1, 770, 100 + 25 * i, 0.4, centred=False, alpha=1 if i <= 2 else 100 / 255))
    for i in range(6):
        out.append(draw("bonus_label", i, 5, 150 + 50 * i, 0.6, centred=False))
    return out[:-13] + tail + out[-13:]


def briefing(speaker):
    out = [draw("fon_1", 0, 0, 0, 1, centred=False), draw("redut_1", 1, 0, 435, 1, centred=False)]
    for n, x, y in (("tree_1", 152, 244), ("tree_2", 288, 109), ("tree_3", 674, 156), ("tree_4", 474.5, 288)):
        out.append(draw(n, 1, x, y, 1))
    if speaker == "general":
        out.append(draw("gszast_general", 0, 0, 600 - info("gszast_general")[3], 1, centred=False))
        out.append(draw("gszast_general_rot", 1, 191, 300, 1, centred=False))
        out.append(draw("gszast_oblaco_2", 0, 300, 0, 1, centred=False))
    else:
        _, _, pw, ph = info("gszast_vostrik")
        out.append(draw("gszast_vostrik", 0, 800 - pw, 600 - ph, 1, centred=False))
        out.append(draw("gszast_vostrik_glaz", 0, 492, 288, 1, centred=False))
        out.append(draw("gszast_vostrik_rot", 2, 506, 362, 1, centred=False))
        out.append(draw("gszast_oblaco", 0, 0, 0, 1, centred=False))
    return out


def main():
    dst = sys.argv[1]
    what = sys.argv[2] if len(sys.argv) > 2 else "1"
    body = "".join(briefing(what) if what in ("general", "hero") else scene(int(what)))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><defs><filter id="black">'
           '<feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 1 0"/></filter></defs>'
           + body + "</svg>")
    p = os.path.join(TMP, "scene.svg")
    with open(p, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", p, "-o", dst], check=True)


if __name__ == "__main__":
    main()
