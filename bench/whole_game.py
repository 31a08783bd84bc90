#!/usr/bin/env python3
"""The whole game under an X server without a graphics card (Xvfb), measured from outside.

One run of the real program, driven with XTest input as a player would drive it, prints one
line of figures:

  first   start-up: from starting the program to its first frame on the screen (the first
          start's name entry: a game directory without Config.cfg)
  menu    the idle main menu: the share of one core the whole process uses over --seconds,
          the pointer parked off the buttons
  play    the same in play: "Начать игру", "Лёгкая", Return past the briefing, then idle play

Usage: DISPLAY=:N whole_game.py MODE GAME_BASE [--seconds S] [--config FILE] [--shot PNG]
GAME_BASE holds the program "rubezhan" beside its "game" directory (as a build tree does);
Config.cfg there is replaced by --config (a saved profile, needed for menu and play) or
removed (first). A --config with full screen saved measures full screen (run the X server at
the display's size, e.g. Xvfb -screen 0 1280x1024x24, with a window manager or without): the
frame is then found letterboxed in a window the size of the screen. Run it several times, in
turns with another build, and quote medians; pin the X server and the game to the same
processors (taskset) so they share them as they would.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                           ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int,
                                      ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                   ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
Z_PIXMAP = 2


class Frame:
    """The game's 800 x 600 frame in a window at (x, y) of w x h on the root: letterboxed
    where it is larger, as the game does it."""

    def __init__(self, x, y, w, h):
        scale_w, scale_h = w / 800, h / 600
        self.scale = min(scale_w, scale_h)
        self.w, self.h = int(800 * self.scale), int(600 * self.scale)
        self.x, self.y = x + (w - self.w) // 2, y + (h - self.h) // 2

    def at(self, fx, fy):
        """The root pixel showing the frame's pixel."""
        return (self.x + int((fx + 0.5) * self.scale), self.y + int((fy + 0.5) * self.scale))


class Display:
    def __init__(self):
        self.d = x11.XOpenDisplay(None)
        if not self.d:
            sys.exit("no X display (DISPLAY=%s)" % os.environ.get("DISPLAY"))
        self.root = x11.XDefaultRootWindow(self.d)

    def size(self, window):
        r = Window()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, b, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not x11.XGetGeometry(self.d, window, ctypes.byref(r), ctypes.byref(x), ctypes.byref(y),
                                ctypes.byref(w), ctypes.byref(h), ctypes.byref(b),
                                ctypes.byref(depth)):
            return None
        return w.value, h.value

    def game_window(self):
        """The game's frame on the root: where its 800 x 600 pixels lie and how large each is
        (a window of that size, or one the size of the screen with the frame letterboxed in
        it, as in full screen; under a window manager's frame too), or None."""
        screen = self.size(self.root)
        found = None
        stack = [self.root]
        while stack:
            window = stack.pop()
            root, parent = Window(), Window()
            children = ctypes.POINTER(Window)()
            n = ctypes.c_uint()
            if not x11.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(n)):
                continue
            for i in range(n.value):
                child = children[i]
                stack.append(child)
                size = self.size(child)
                if size != (800, 600) and size != screen:
                    continue
                x, y, other = ctypes.c_int(), ctypes.c_int(), Window()
                x11.XTranslateCoordinates(self.d, child, self.root, 0, 0, ctypes.byref(x),
                                          ctypes.byref(y), ctypes.byref(other))
                found = Frame(x.value, y.value, size[0], size[1])
            if children:
                x11.XFree(children)
        return found

    def lit(self, x, y, w, h, step=1):
        """How many pixels of the root's rectangle are not black (every step-th one)."""
        img = x11.XGetImage(self.d, self.root, x, y, w, h, 0xFFFFFFFF, Z_PIXMAP)
        if not img:
            return 0
        im = img.contents
        width, height, stride = im.width, im.height, im.bytes_per_line
        raw = ctypes.string_at(im.data, stride * height)
        x11.XDestroyImage(img)
        count = 0
        for row in range(0, height, step):
            line = raw[row * stride:row * stride + width * 4]
            for col in range(0, width, step):
                p = line[col * 4:col * 4 + 3]
                if p[0] + p[1] + p[2] > 24:
                    count += 1
        return count

    def move(self, x, y):
        xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        x11.XFlush(self.d)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.15)
        xtst.XTestFakeButtonEvent(self.d, 1, 1, 0)
        x11.XFlush(self.d)
        time.sleep(0.08)
        xtst.XTestFakeButtonEvent(self.d, 1, 0, 0)
        x11.XFlush(self.d)

    def key(self, name):
        code = x11.XKeysymToKeycode(self.d, x11.XStringToKeysym(name.encode()))
        xtst.XTestFakeKeyEvent(self.d, code, 1, 0)
        x11.XFlush(self.d)
        time.sleep(0.08)
        xtst.XTestFakeKeyEvent(self.d, code, 0, 0)
        x11.XFlush(self.d)


def cpu_seconds(pid):
    """Time on a processor of the whole process: every thread's, in nanoseconds."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that has just ended
    return total / 1e9


def wait_for(what, seconds, game):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        got = what()
        if got:
            return got
        if game.poll() is not None:
            sys.exit("the game ended (%s)" % game.returncode)
        time.sleep(0.1)
    sys.exit("timed out")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["first", "menu", "play"])
    ap.add_argument("base")
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--config")
    ap.add_argument("--shot", help="a picture of the screen after the measurement (ImageMagick)")
    a = ap.parse_args()
    a.base = os.path.abspath(a.base)

    config = os.path.join(a.base, "game", "Config.cfg")
    if os.path.exists(config):
        os.remove(config)
    if a.mode != "first":
        if not a.config:
            sys.exit("menu and play need --config (a saved profile)")
        shutil.copyfile(a.config, config)

    x = Display()
    x.move(1000, 760)  # off the window, wherever it appears
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", RZ_HEADLESS="1")
    start = time.monotonic()
    game = subprocess.Popen([os.path.join(a.base, "rubezhan")], cwd=a.base, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if a.mode == "first":
            # Polled as fast as the server answers: one row across the middle of the window.
            place = None
            while True:
                if game.poll() is not None:
                    sys.exit("the game ended (%s)" % game.returncode)
                place = place or x.game_window()
                if place and x.lit(place.x, place.y + place.h // 2, place.w, 1) > 100:
                    break
                time.sleep(0.001)
            print("first_frame_ms %.1f" % ((time.monotonic() - start) * 1000))
            return

        place = wait_for(x.game_window, 60, game)
        # The intro's logo on black gives way to the menu (in full screen the window may
        # still be growing to the screen's size: looked for again each time).
        def filled():
            nonlocal place
            place = x.game_window() or place
            return x.lit(place.x, place.y, place.w, place.h, step=8) > \
                (place.w // 8) * (place.h // 8) * 6 // 10
        wait_for(filled, 60, game)
        x.move(*place.at(60, 570))  # below the plate, off every button
        time.sleep(2)
        if a.mode == "play":
            x.click(*place.at(400, 246))  # "Начать игру"
            time.sleep(2)  # the difficulty panel slides in
            x.click(*place.at(400, 204))  # "Лёгкая"
            time.sleep(2)
            x.key("Return")  # past the briefing
            time.sleep(1)
            x.move(*place.at(400, 560))
            time.sleep(2)
        cpu0, t0 = cpu_seconds(game.pid), time.monotonic()
        time.sleep(a.seconds)
        cpu1, t1 = cpu_seconds(game.pid), time.monotonic()
        if game.poll() is not None:
            sys.exit("the game ended while measured (%s)" % game.returncode)
        if a.shot:
            subprocess.run(["import", "-window", "root", a.shot], check=False)
        print("%s_core_pct %.2f" % (a.mode, (cpu1 - cpu0) / (t1 - t0) * 100))
    finally:
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(20)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()


if __name__ == "__main__":
    main()
