"""Small games for the desktop tests: a resource folder with a UI window table, windows whose
scripts put pictures on the scene, the runner to run them, and its output lines to wait for."""
import os
import queue
import subprocess
import threading
import time

from pictures import write_png

RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")

UI_TAB_HEAD = ("#Id\tUIFile\tUIFile169\tScript\tZOrder\tGroup\tExclusiveLevel\tBackgroundMusic\t"
               "FreeHiddenOnShow\tFreeAllOnExit\n"
               "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\n")

EMPTY_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<UIWindow PlatformSize="w:640.000000 h:960.000000">
  <UINode Type="UICustom" Name="Root">
    <Property Name="AnchorType" Value="LeftBottom"/>
    <Property Name="DockType" Value="LeftBottom"/>
    <Property Name="AbsoluteSize" Value="w:640.000000 h:960.000000"/>
  </UINode>
</UIWindow>
"""


def node(kind, name, properties, children=""):
    """A node of a UI definition: properties as (name, value) pairs."""
    return '<UINode Type="%s" Name="%s">%s%s</UINode>\n' % (
        kind, name, "".join('<Property Name="%s" Value="%s"/>' % p for p in properties), children)


def placed(x, y, width, height):
    """The properties of a node at (x, y) of its parent, bottom left, in interface points."""
    return [("AnchorType", "LeftBottom"), ("DockType", "LeftBottom"),
            ("AbsolutePos", "x:%d y:%d" % (x, y)), ("AbsoluteSize", "w:%d h:%d" % (width, height))]


def definition(children, width=640, height=960):
    """A UI definition: a root node of that size holding the children."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<UIWindow PlatformSize="w:%d h:%d">\n%s</UIWindow>\n'
            % (width, height, node("UICustom", "Root", placed(0, 0, width, height), children)))


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def window(name, script, z_order=10, group=-1, definition=None):
    """A window of make_game: its script is NAME.lua and its definition NAME.xml (an empty
    window unless given)."""
    return dict(name=name, script=script, z_order=z_order, group=group, definition=definition)


def make_game(folder, windows):
    """A game of these windows, in table order."""
    os.makedirs(folder, exist_ok=True)
    rows = ""
    for number, w in enumerate(windows, 1):
        rows += "%d\t%s.xml\t\t%s\t%d\t%d\t0\t\t0\t0\n" % (number, w["name"], w["name"], w["z_order"], w["group"])
        write(folder, w["name"] + ".lua", w["script"])
        write(folder, w["name"] + ".xml", w["definition"] or EMPTY_WINDOW)
    write(folder, "ui.tab", UI_TAB_HEAD + rows)


def solid_png(path, width, height, colour):
    write_png(path, width, height, lambda x, y: colour)


def run(*args, timeout=120, env=None, **kwargs):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=timeout,
                          env=dict(os.environ, **(env or {})), **kwargs)


class Lines:
    """The lines of a stream, read on a thread so that waiting for one can time out."""

    def __init__(self, stream):
        self.queue = queue.Queue()
        self.seen = []
        self.ended = False
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        with stream:
            for line in stream:
                self.queue.put(line.rstrip("\n"))
        self.queue.put(None)

    def wait_for(self, *wanted, timeout=30):
        """Waits until a line has come for each of these since the last wait (in any order):
        a text is the whole line, a compiled pattern matches its start. The lines that came."""
        missing = list(wanted)
        fresh = []
        end = time.monotonic() + timeout
        while missing and not self.ended and time.monotonic() < end:
            try:
                line = self.queue.get(timeout=0.1)
            except queue.Empty:
                continue
            if line is None:
                self.ended = True
                break
            self.seen.append(line)
            fresh.append(line)
            for w in missing:
                if line == w if isinstance(w, str) else w.match(line):
                    missing.remove(w)
                    break
        if missing:
            raise AssertionError("no line %r%s; saw %r" % (missing, " (the stream ended)" if self.ended else "",
                                                           self.seen))
        return fresh
