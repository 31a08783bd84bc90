"""The menus' pictures: panels, buttons, tabs, toggles, gauges, edit and list frames.

    python3 tools/art/gui.py        # rewrite data/art/gui/*.svg

The sizes match the controls of data/layout/; the layout tests check that they do. One
palette: dark olive plates with a khaki rim, olive buttons, cream text (drawn by the GUI's
fonts, never here).
"""
import os
from svg import *
import items

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art", "gui")

PLATE_T = "#56663a"
PLATE_B = "#3f4c26"
PLATE_LINE = "#8a9a5a"
STRIP = "#33401c"
KHAKI = "#cdb27c"
KHAKI_D = "#a88d5c"
CREAM = "#f4e8c8"
BTN_T = "#7b9150"
BTN_B = "#566b34"
BTN_PT = "#4f6230"
BTN_PB = "#64793f"
OFF_T = "#7c7a6a"
OFF_B = "#615f52"
INSET = "#2b3417"
GOLD = "#e8b838"
GOLD_D = "#b8842a"


def rivet(x, y):
    return circle(x, y, 3.2, KHAKI, OL, 1.5) + circle(x - 0.8, y - 0.9, 1, "#f0e0b0", None)


def panel(name, w, h, strip=True):
    d = Defs()
    fill = d.linear([(0, PLATE_T, 1), (1, PLATE_B, 1)])
    p = [rect(2, 2, w - 4, h - 4, fill, OL, 3, rx=14)]
    p.append(rect(8, 8, w - 16, h - 16, None, PLATE_LINE, 2, rx=10))
    if strip:
        p.append(rect(26, 12, w - 52, 48, STRIP, None, 0, rx=6, op=0.8))
        p.append(line(22, 60, w - 22, 60, KHAKI_D, 2, op=0.8))
    # worn scratches, placed the same way every run
    for i in range(5):
        x = 30 + (i * 97) % max(40, w - 80)
        y = (70 if strip else 30) + (i * 61) % max(30, h - 110)
        p.append(line(x, y, x + 18, y + 3, "#6d7d48", 1.5, op=0.5))
    for x, y in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
        p.append(rivet(x, y))
    write_sheet(OUT, name, (w, h), ["".join(p)], defs=d)


def button_face(d, w, h, state):
    """state 0 normal, 1 pressed, 2 disabled."""
    top, bottom = {0: (BTN_T, BTN_B), 1: (BTN_PT, BTN_PB), 2: (OFF_T, OFF_B)}[state]
    fill = d.linear([(0, top, 1), (1, bottom, 1)])
    dy = 1 if state == 1 else 0
    p = [rect(2, 2 + dy, w - 4, h - 4 - dy, fill, OL, 2, rx=8)]
    rim = KHAKI if state != 2 else "#a9a48e"
    p.append(rect(5, 5 + dy, w - 10, h - 10 - dy, None, rim, 1.5, rx=6, op=0.9))
    if state == 0:
        p.append(line(12, 8, w - 12, 8, "#c8d8a0", 2, op=0.45))
    if state == 1:
        p.append(line(12, h - 8, w - 12, h - 8, "#c8d8a0", 1.5, op=0.3))
    return "".join(p)


def button(name, w, h):
    d = Defs()
    write_sheet(OUT, name, (w, h), [button_face(d, w, h, s) for s in range(3)], defs=d)


def tab(name, w, h):
    d = Defs()
    off = d.linear([(0, "#46542c", 1), (1, "#34401e", 1)])
    on = d.linear([(0, "#8ca25c", 1), (1, "#647a3c", 1)])
    pats = []
    for fill, selected in ((off, False), (on, True)):
        p = [path(f"M2 {h} L2 10 Q2 2 10 2 L{w - 10} 2 Q{w - 2} 2 {w - 2} 10 L{w - 2} {h} Z", fill, OL, 2)]
        p.append(path(f"M6 {h} L6 11 Q6 6 11 6 L{w - 11} 6 Q{w - 6} 6 {w - 6} 11 L{w - 6} {h}",
                      None, KHAKI if selected else KHAKI_D, 1.5, op=0.9))
        if selected:
            p.append(rect(14, h - 6, w - 28, 4, GOLD, None, 0, rx=2))
        pats.append("".join(p))
    write_sheet(OUT, name, (w, h), pats, defs=d)


def toggle(name, w, h):
    """Pattern 0: the option is on (ticked); 1: off. The caption is drawn right of the box."""
    pats = []
    for on in (True, False):
        s = h - 8
        p = [rect(4, 4, s, s, CREAM, OL, 2, rx=5), rect(8, 8, s - 8, s - 8, None, KHAKI_D, 1.5, rx=3)]
        if on:
            p.append(path(f"M{f(4 + s * 0.22)} {f(4 + s * 0.52)} L{f(4 + s * 0.42)} {f(4 + s * 0.74)} "
                          f"L{f(4 + s * 0.8)} {f(4 + s * 0.24)}", None, "#3f5a34", 5))
        pats.append("".join(p))
    write_sheet(OUT, name, (w, h), pats)


def gauge(name, w, h):
    """Pattern 0: the empty track; 1: the full one, drawn over it up to the volume."""
    d = Defs()
    full = d.linear([(0, "#f0cc68", 1), (1, GOLD_D, 1)])
    pats = []
    for filled in (False, True):
        p = [rect(1, 1, w - 2, h - 2, INSET, OL, 2, rx=6)]
        if filled:
            p.append(rect(4, 4, w - 8, h - 8, full, None, 0, rx=4))
            p.append(line(8, 7, w - 8, 7, "#fff0b8", 2, op=0.6))
        n = 10
        for i in range(1, n):
            x = 4 + (w - 8) * i / n
            p.append(line(x, 5, x, h - 5, OL if filled else "#4a5630", 1.5, op=0.6))
        pats.append("".join(p))
    write_sheet(OUT, name, (w, h), pats, defs=d)


def field(name, w, h, dark):
    """The frame an edit box or a list box sits on."""
    p = [rect(1, 1, w - 2, h - 2, INSET if dark else CREAM, OL, 2, rx=5)]
    p.append(rect(4, 4, w - 8, h - 8, None, KHAKI_D if dark else "#d8c8a0", 1.5, rx=3))
    p.append(line(6, 4, w - 6, 4, "#000000", 2, op=0.25))
    write_sheet(OUT, name, (w, h), ["".join(p)])


def title(name, w, h):
    size = 44
    tw = items.word_width("РУБЕЖАН", size, 5)
    x0 = (w - tw) / 2
    y0 = (h - size) / 2 - 2
    p = [rect(3, 3, w - 6, h - 6, "#5a6a34", OL, 3, rx=14),
         rect(10, 10, w - 20, h - 20, None, PLATE_LINE, 2, rx=9)]
    p.append(items.word("РУБЕЖАН", x0 + 3, y0 + 3, size, "#2a1c10", "#2a1c10", 10, 5))
    p.append(items.word("РУБЕЖАН", x0, y0, size, "#f0c848", OL, 9, 5))
    for x in (26, w - 26):
        p.append(poly(star_points(x, h / 2, 10, 4.5), GOLD, OL, 2))
    write_sheet(OUT, name, (w, h), ["".join(p)])


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    panel("gui_panel_dialog", 400, 200)
    panel("gui_panel_medium", 400, 360)
    panel("gui_panel_tall", 400, 510)
    panel("gui_panel_help", 560, 340, strip=False)
    panel("gui_panel_scores", 560, 540)
    panel("gui_panel_menu", 320, 400)
    panel("gui_panel_banner", 440, 120, strip=False)
    button("gui_button", 260, 48)
    button("gui_button_small", 160, 44)
    button("gui_button_square", 44, 44)
    tab("gui_tab", 160, 40)
    toggle("gui_toggle", 300, 44)
    gauge("gui_gauge", 228, 28)
    field("gui_editbox", 300, 40, dark=False)
    field("gui_keybox", 160, 40, dark=False)
    field("gui_listbox", 320, 300, dark=True)
    title("gui_title", 420, 110)


if __name__ == "__main__":
    main()
