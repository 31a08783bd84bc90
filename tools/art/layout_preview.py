"""A rough picture of a menu screen from data/layout/, to judge placement by eye.

    python3 tools/art/layout_preview.py scr_mainmenu out.svg [background]

Pictures come from data/art/ and data/art/gui/, texts are drawn with DejaVu Sans Condensed
Bold at the sizes of the game's fonts (so widths are close, not exact). Every control is
shown, hidden ones too, as the screen would look with everything visible.
"""
import base64
import html
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LAYOUT = os.path.join(ROOT, "data", "layout")
FONT_PX = {"PumpDemiBoldLet": 20, "PumpDemiBoldLet-30": 30, "PauseText": 48, "sharetext": 16}


def parse_value(v):
    v = v.strip()
    if v.startswith('"'):
        return v[1:-1].replace('\\"', '"')
    return v


def read_blocks(path):
    lines = []
    for raw in open(path, encoding="utf-8"):
        s = raw.rstrip("\n").rstrip()
        if not s.strip() or s.strip().startswith("#"):
            continue
        lines.append((len(s) - len(s.lstrip(" ")), s.strip()))
    return lines


def parse(lines, styles):
    root = {"children": []}
    stack = [(-1, root)]
    for indent, text in lines:
        while stack[-1][0] >= indent:
            stack.pop()
        owner = stack[-1][1]
        if "=" in text and text.split("=")[0].strip().replace("_", "").isalnum():
            k, v = text.split("=", 1)
            owner["props"][k.strip()] = parse_value(v)
            continue
        words = text.split()
        node = {"class": words[0], "props": {}, "children": []}
        if words[0] == "style":
            styles[words[1]] = node
        else:
            if len(words) > 1 and words[1] != ":":
                node["props"]["Name"] = words[1]
            if ":" in words:
                node["props"].update(styles[words[-1]]["props"])
            owner["children"].append(node)
        stack.append((indent, node))
    return root["children"]


def image_size(name):
    for d in ("gui", ""):
        p = os.path.join(ROOT, "data", "art", d, name + ".svg")
        if os.path.exists(p):
            head = open(p, encoding="utf-8").read(400)
            cell = head.split('data-cell="')[1].split('"')[0].split()
            sw = int(head.split(' width="')[1].split('"')[0])
            sh = int(head.split(' height="')[1].split('"')[0])
            return p, int(cell[0]), int(cell[1]), sw, sh
    return None, 0, 0, 0, 0


def href(path):
    data = base64.b64encode(open(path, "rb").read()).decode("ascii")
    return "data:image/svg+xml;base64," + data


def colour(font):
    parts = font.split()
    c = parts[1] if len(parts) > 1 else "#ffffff"
    return "#" + c[-6:]


def draw(node, ox, oy, out):
    p = node["props"]
    x, y = ox + int(p.get("Left", 0)), oy + int(p.get("Top", 0))
    w, h = int(p.get("Width", 0)), int(p.get("Height", 0))
    bk = p.get("Bkgrnd", "none")
    if bk not in ("none", "") and "hidden" not in bk:
        c = bk.split()[0]
        op = int(c[1:3], 16) / 255 if len(c) == 9 else 1
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#{c[-6:]}" opacity="{op:.2f}"/>')
    img = p.get("Image", "")
    if img:
        path, cw, ch, sw, sh = image_size(img)
        if path:
            pat = int(p.get("Pattern", p.get("NormalGlyph", 0)))
            cols = max(1, sw // cw)
            vx, vy = (pat % cols) * cw, (pat // cols) * ch
            out.append(f'<svg x="{x}" y="{y}" width="{cw}" height="{ch}" viewBox="{vx} {vy} {cw} {ch}">'
                       f'<image href="{href(path)}" x="0" y="0" width="{sw}" height="{sh}"/></svg>')
    # children are drawn from the last to the first
    for child in reversed(node["children"]):
        draw(child, x, y, out)
    text = p.get("Caption", p.get("Text", ""))
    font = p.get("Font", "")
    if text and font:
        name = font.split()[0]
        scale = 1.0
        parts = font.split()
        if "scale" in parts:
            scale = float(parts[parts.index("scale") + 1])
        px = FONT_PX.get(name, 20) * scale * 0.8
        align = p.get("Alignment", "Left")
        margin = int(p.get("Margin", 0))
        anchor = {"Left": "start", "Center": "middle", "Right": "end"}[align]
        tx = {"Left": x + margin, "Center": x + w / 2, "Right": x + w - margin}[align]
        ty = y + h / 2 + px * 0.36
        shadow = "shadow" in parts
        style = f'font-family="DejaVu Sans Condensed" font-weight="bold" font-size="{px:.1f}" text-anchor="{anchor}"'
        if shadow:
            out.append(f'<text x="{tx + 1.5}" y="{ty + 1.5}" {style} fill="#000000" opacity="0.5">{html.escape(text)}</text>')
        out.append(f'<text x="{tx}" y="{ty}" {style} fill="{colour(font)}">{html.escape(text)}</text>')


def main():
    name, out_path = sys.argv[1], sys.argv[2]
    back = sys.argv[3] if len(sys.argv) > 3 else "back"
    styles = {}
    parse(read_blocks(os.path.join(LAYOUT, "styles.txt")), styles)
    screen = parse(read_blocks(os.path.join(LAYOUT, name + ".txt")), styles)[0]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" viewBox="0 0 800 600">']
    bpath = image_size(back)[0]
    if bpath:
        out.append(f'<image href="{href(bpath)}" x="0" y="0" width="800" height="600"/>')
    draw(screen, 0, 0, out)
    out.append("</svg>")
    open(out_path, "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    main()
