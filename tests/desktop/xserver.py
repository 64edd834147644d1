"""An X server of its own for the window tests (Xvfb, Debian's xvfb) and what the tests do on
it through python3-xlib: find a window by its title, take its picture, move and click the
mouse and type with the XTEST extension, and close a window as a window manager would."""
import os
import subprocess
import sys
import time

try:
    import Xlib  # noqa: F401
except ImportError:
    # python3-xlib is Debian's package: its folder, for a Python that is not Debian's own.
    sys.path.append("/usr/lib/python3/dist-packages/")
from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest
from Xlib.protocol import event

from pictures import Picture


class XServer:
    def __init__(self, width=1280, height=1024):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.display = xdisplay.Display(self.name)

    def close(self):
        self.display.close()
        self.process.terminate()
        self.process.wait(timeout=10)

    def environment(self):
        return {"DISPLAY": self.name, "SDL_VIDEODRIVER": "x11"}

    def find_window(self, title, timeout=60):
        """The top-level window with this title, once it is mapped."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for child in self.display.screen().root.query_tree().children:
                try:
                    mapped = child.get_attributes().map_state == X.IsViewable
                    if mapped and child.get_wm_name() == title:
                        return child
                except Exception:  # a window that went meanwhile
                    continue
            time.sleep(0.1)
        raise AssertionError("no window titled %r appeared" % title)

    def picture(self, window):
        """What the window shows, as RGB rows."""
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        # A 24-bit screen keeps each pixel in four bytes: blue, green, red, unused.
        rgb = bytearray()
        for i in range(0, geometry.width * geometry.height * 4, 4):
            rgb += bytes((data[i + 2], data[i + 1], data[i]))
        return Picture(geometry.width, geometry.height, bytes(rgb))

    def wait_for_picture(self, window, condition, timeout=30):
        """The window's picture once the condition holds for it (it is taken again until then)."""
        end = time.monotonic() + timeout
        while True:
            picture = self.picture(window)
            if condition(picture):
                return picture
            if time.monotonic() > end:
                raise AssertionError("the window never showed the picture expected within %d s" % timeout)
            time.sleep(0.05)

    def click(self, window, x, y):
        """A left click at window pixel (x, y)."""
        origin = window.translate_coords(self.display.screen().root, 0, 0)
        root_x, root_y = -origin.x + x, -origin.y + y
        xtest.fake_input(self.display, X.MotionNotify, x=root_x, y=root_y)
        self.display.sync()
        time.sleep(0.1)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        self.display.sync()
        time.sleep(0.1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def type_keys(self, *names):
        """Presses and releases each key, named as X names keys ("a", "BackSpace", ...)."""
        for name in names:
            code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
            if not code:
                raise ValueError("no key %r" % name)
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def focus(self, window):
        """Gives the keyboard focus to the window (to the root window: takes it away)."""
        window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.display.sync()

    def close_window(self, window):
        """Asks the window to close, as the close button of a window manager does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.display.sync()
