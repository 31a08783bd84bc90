"""Small helpers for writing the game's sprite sheets as plain SVG 1.1."""
import math
import os

OL = "#3a2616"  # the one outline colour of the whole game
SW = 2          # the one outline width


def f(v):
    """Short, deterministic number formatting."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(fill=None, stroke=OL, sw=SW, op=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if op is not None:
        a.append(f'opacity="{f(op)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=OL, sw=SW, op=None, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, sw, op, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=OL, sw=SW, op=None):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(fill, stroke, sw, op)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=OL, sw=SW, op=None, rot=None):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(fill, stroke, sw, op)}{t}/>'


def rect(x, y, w, h, fill=None, stroke=OL, sw=SW, rx=0, op=None):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(fill, stroke, sw, op)}/>'


def line(x1, y1, x2, y2, stroke=OL, sw=SW, op=None):
    o = f' opacity="{f(op)}"' if op is not None else ""
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round"{o}/>')


def poly(pts, fill=None, stroke=OL, sw=SW, op=None, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + (" Z" if close else "")
    return path(d, fill, stroke, sw, op)


def g(content, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{f(op)}"' if op is not None else ""
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return f"<g{t}{o}>{content}</g>"


def rot(a, x=0, y=0):
    return f"rotate({f(a)} {f(x)} {f(y)})"


def limb(x, y, length, angle, width, fill, foot=None):
    """A rounded limb hanging from (x, y), turned by angle degrees (0 = straight down)."""
    w = width / 2
    body = path(f"M{f(-w)} 0 L{f(-w)} {f(length)} Q0 {f(length + w)} {f(w)} {f(length)} L{f(w)} 0 Z", fill)
    extra = foot(length) if foot else ""
    return g(body + extra, f"translate({f(x)} {f(y)}) rotate({f(-angle)})")


def star_points(cx, cy, r1, r2, n=5, a0=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(a0 + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Defs:
    """Gradients shared inside one sheet."""

    def __init__(self):
        self.items = []
        self.n = 0

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.n += 1
        gid = f"g{self.n}"
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
        self.items.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.n += 1
        gid = f"g{self.n}"
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
        self.items.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def raw(self, s):
        self.items.append(s)


MAX_WIDTH = 2048


def write_sheet(outdir, name, cell, patterns, visible=None, defs=None, cols=None):
    """Lays the patterns out left to right, top to bottom, each clipped to its cell."""
    cw, ch = cell
    n = len(patterns)
    if cols is None:
        cols = max(1, min(n, MAX_WIDTH // cw))
    rows = (n + cols - 1) // cols
    w, h = cols * cw, rows * ch
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}" data-cell="{cw} {ch}" data-patterns="{n}"'
           + (f' data-visible="{visible[0]} {visible[1]}"' if visible else "") + ">"]
    out.append("<defs>")
    out.append(f'<clipPath id="cell"><rect x="0" y="0" width="{cw}" height="{ch}"/></clipPath>')
    if defs:
        out.extend(defs.items)
    out.append("</defs>")
    for i, p in enumerate(patterns):
        x, y = (i % cols) * cw, (i // cols) * ch
        out.append(f'<g transform="translate({x} {y})"><g clip-path="url(#cell)">{p}</g></g>')
    out.append("</svg>\n")
    with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(out))
