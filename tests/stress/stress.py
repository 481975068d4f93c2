"""Generated files and key streams typed into the editor binary on a terminal.

Each run writes a generated file into a fresh scratch directory and starts
the editor on it on a pseudo-terminal of its own, the terminal being the
editor's controlling terminal, as a shell would give it. The keys are typed
on the terminal; between them, at random points, the terminal takes another
size, from 1x1 (below the smallest screen the editor draws) to 300x120, as
a window being resized does: its size is set on the master side and the
editor gets SIGWINCH. At the end of the keys the editor is told to quit
(Esc, Esc, Return, Esc, ":q!"), and if it does not, the terminal is hung up. All the
editor writes is read as it comes, so it never blocks, and followed by a
small model of the terminal (the cursor and a few modes; see Terminal).

A run is a failure of one of these kinds, each minimised by dropping keys,
resizes and file lines while the failure of that kind stays, and printed:
- crash: the editor died of a signal (other than the hang-up sent to it) or
  printed a sanitizer report;
- hang: it read no key and did not end for the timeout, or it did not quit
  and runs on, busy, instead of waiting for a key;
- terminal: what it wrote is wrong for the terminal it had: the cursor sent
  outside the terminal, a row written past its last column, the screen
  scrolled by a line feed on the last row, no repaint after a resize while
  it waited for a key, no "Terminal too small" on a terminal below the
  smallest size, or the terminal not given back as it was (its modes, the
  main screen, the cursor shown, wrapping on) when it quit.

Nothing leaves the scratch directory: the keys and the files hold no "!",
so no filter or shell escape is typed, and a small library loaded into the
editor (stress_gate.c) refuses every path outside the scratch directory and
every new process, whatever the keys turn into.
"""
import ctypes
import errno
import fcntl
import locale
import multiprocessing
import os
import random
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unicodedata

WORDS = ("the quick brown fox jumps over lazy dog apple banana cherry int main return if else while "
         "for x y z a b c foo bar baz (paren) [square] {brace} one, two; three. Four? Five: six").split()

# Whole commands, as typed; file names are plain names of the scratch directory.
TOKENS = [
    "3", "12", '"a', '"b', '"A', '"1', "ma", "mb", "'a", "`a", "''",
    "w", "b", "e", "W", "B", "E", "0", "$", "^", "G", "1G", "H", "L", "M", "%", "(", ")", "{", "}",
    "fa", "Fa", "ta", "Ta", ";", ",", "n", "N", "/a\r", "?a\r", "/^\r", "/o.*\r", "j", "k", "h", "l",
    "+", "-", "\r", "|",
    "dd", "dw", "d$", "d)", "d}", "dG", "d'a", "d/a\r", "yy", "yw", "y$", "p", "P", "x", "X", "D", "cw",
    "cc", "C", "s", "S", "r-", "R", "J", "3J", ">>", "<<", ">}", "<G", "~", "u", "U", ".", "3.", "o", "O",
    "a", "A", "i", "I", "\x1b", "xp", "ddp",
    "@a", "@b", "@@", '"ayy', '"byy', '"ay$', '"ap',
    ":s/a/b/\r", ":s/a/&&/g\r", ":%s/\\(.\\)/\\1\\1/g\r", ":s/$/x/\r", ":g/a/d\r", ":g/^/m0\r",
    ":g/a/s/a/b/g\r", ":v/a/d\r", ":1,$t$\r", ":1,.m$\r", ":2,3d\r", ":%j\r", ":%>\r", ":%<\r", ":fill\r",
    ":fillp\r", ":%ce\r", ":%up\r", ":%lo\r", ":map q dd\r", ":map! qq abc\r", ":ab ab abbreviation\r",
    ":unmap q\r", ":set ai\r", ":set noai\r", ":set sw=2\r", ":set nows\r", ":set nomagic\r", ":set ic\r",
    ":set wm=10\r", ":set list\r", ":set nu\r", ":w\r", ":w g.txt\r", ":w>> g.txt\r", ":e g.txt\r", ":e#\r",
    ":r g.txt\r", ":n\r", ":rew\r", ":f\r", ":he\r", ":1\r", ":$\r", ":p\r", ":%p\r", ":set\r", ":set all\r",
    "\x16", "\x17", "\x15", "\x08", "\x0c", "\x04", "\x02", "\x06", "\x05", "\x19",
    "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~",
]
PRINTABLE = "".join(chr(c) for c in range(32, 127) if chr(c) != "!")

# The sizes a terminal takes, and the smallest the editor draws.
MAX_COLUMNS, MAX_ROWS = 300, 120
MIN_COLUMNS, MIN_ROWS = 40, 6
START_SIZE = (80, 25)
QUIT = b"\x1b\x1b\r\x1b:q!\r"
TOO_SMALL = b"Terminal too small"

# Output that stops for this long means the editor waits for a key.
QUIET_SECONDS = 0.03
# The longest wait for that quiet before a resize.
QUIET_CAP_SECONDS = 2.0
# A resize while the editor waits for a key is painted within this time.
REPAINT_SECONDS = 3.0
# The wait for the editor to end after the quit, then after the hang-up.
QUIT_SECONDS = 1.0
# How long after a write the terminal may still be handing the bytes on.
HAND_ON_SECONDS = 0.003
# How long an editor that did not quit is watched for running on.
BUSY_WATCH_SECONDS = 0.5


def clean(data):
    return data.replace(b"!", b"")


def generate_file(rng):
    lines = []
    for _ in range(rng.randint(0, 30)):
        kind = rng.random()
        if kind < 0.1:
            lines.append("")
        elif kind < 0.2:
            lines.append("\t" * rng.randint(1, 3) + " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 6))))
        elif kind < 0.25:
            lines.append(rng.choice("xo ") * rng.randint(60, 400))
        else:
            lines.append(" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 15))))
    text = "\n".join(lines) + ("\n" if lines and rng.random() < 0.9 else "")
    return clean(text.encode("latin-1"))


def random_size(rng):
    """Columns and rows: often at or below the smallest screen, else any."""
    kind = rng.random()
    if kind < 0.25:
        return rng.randint(1, MIN_COLUMNS + 2), rng.randint(1, MIN_ROWS + 2)
    if kind < 0.35:
        return rng.choice((MIN_COLUMNS, MAX_COLUMNS, 1)), rng.choice((MIN_ROWS, MAX_ROWS, 1))
    return rng.randint(1, MAX_COLUMNS), rng.randint(1, MAX_ROWS)


def generate_keys(rng):
    """The stream: one item a byte typed (an int) or a resize (cols, rows)."""
    out = []
    resize_chance = rng.choice((0.0, 0.02, 0.05, 0.15))
    for _ in range(rng.randint(5, 300)):
        kind = rng.random()
        if kind < 0.75:
            piece = rng.choice(TOKENS)
        elif kind < 0.9:
            piece = "".join(rng.choice(PRINTABLE) for _ in range(rng.randint(1, 8)))
        else:
            piece = "".join(chr(rng.randrange(256)) for _ in range(rng.randint(1, 4)))
        piece = list(clean(piece.encode("latin-1")))
        if len(piece) > 1 and rng.random() < resize_chance:
            # Inside a command: a ":" line or a pattern half typed, an
            # operator waiting for its motion.
            piece.insert(rng.randint(1, len(piece) - 1), random_size(rng))
        out.extend(piece)
        if rng.random() < resize_chance:
            out.append(random_size(rng))
    return out


def show_keys(keys):
    """The stream as bytes with each resize as <cols x rows>."""
    parts, run = [], bytearray()
    for item in keys:
        if isinstance(item, tuple):
            if run:
                parts.append(repr(bytes(run)))
                run = bytearray()
            parts.append("<%dx%d>" % item)
        else:
            run.append(item)
    if run:
        parts.append(repr(bytes(run)))
    return " ".join(parts) if parts else "(none)"


# ---- The terminal's side ----------------------------------------------------

CONTROL_SEQUENCE = re.compile(
    rb"\x1b\[([0-?]*)([ -/]*)([@-~])"    # CSI: parameters, intermediates, final
    rb"|\x1b([^\[])"                     # another escape
    rb"|([\x00-\x1a\x1c-\x1f\x7f])"      # a control byte
    rb"|([^\x00-\x1f\x7f\x1b]+)"         # text
)
# The end of a chunk that may be the start of a sequence continued in the
# next one.
PARTIAL_SEQUENCE = re.compile(rb"\x1b(\[[0-?]*[ -/]*)?$")


def character_widths():
    """The cells a character takes on the terminal: the C library's width
    tables of a UTF-8 locale, the ones the editor lays its lines out by, or,
    on a system without them, Unicode's wide and combining characters."""
    for name in ("C.UTF-8", "C.utf8", "en_US.UTF-8"):
        try:
            locale.setlocale(locale.LC_CTYPE, name)
        except locale.Error:
            continue
        try:
            wcwidth = ctypes.CDLL(None).wcwidth
        except (OSError, AttributeError):
            break
        wcwidth.argtypes = [ctypes.c_wchar]
        wcwidth.restype = ctypes.c_int
        return wcwidth

    def unicode_width(ch):
        if unicodedata.combining(ch) or unicodedata.category(ch) in ("Mn", "Me"):
            return 0
        return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1
    return unicode_width


# A character a terminal cannot draw (a control character, an unassigned
# one) still takes a cell there, as the replacement it shows.
CHARACTER_WIDTH = character_widths()


def cells_of(ch):
    width = CHARACTER_WIDTH(ch)
    return 1 if width < 0 else width


def unfinished_character(data):
    """The bytes at the end of data that start a UTF-8 character whose last
    bytes are still to come (0 when the last character is whole)."""
    for back in range(1, min(4, len(data)) + 1):
        lead = data[-back]
        if lead & 0xC0 == 0x80:
            continue  # a continuation byte: its lead is further back
        needed = 2 if 0xC0 <= lead < 0xE0 else 3 if 0xE0 <= lead < 0xF0 else 4 if 0xF0 <= lead < 0xF8 else 1
        return back if needed > back else 0
    return 0


def numbers(params, count):
    values = []
    for part in params.split(b";"):
        values.append(int(part) if part.isdigit() else 0)
    values += [0] * (count - len(values))
    return [v if v > 0 else 1 for v in values[:count]]


class Terminal:
    """What the editor's output does to a terminal, as far as the checks need:
    where the cursor is, whether the last column was written, the alternate
    screen, wrapping and the cursor's visibility. Faults are noted only while
    the editor's screen is up (alternate screen, wrapping off) and only when
    `trusted`: from a resize on, what arrives may still have been written
    for the size before, until the editor shows it has the new one (the
    screen cleared for its repaint, or quiet after writing)."""

    def __init__(self, cols, rows):
        self.cols, self.rows = cols, rows
        self.row = self.col = 0
        self.last_column_written = False
        self.alternate = False
        self.wrap = True
        self.cursor_shown = True
        self.trusted = True
        self.carry = b""
        self.faults = []

    def resize(self, cols, rows):
        # A terminal keeps its cursor on the screen when it shrinks.
        self.cols, self.rows = cols, rows
        self.row = min(self.row, rows - 1)
        self.col = min(self.col, cols - 1)
        self.last_column_written = False

    def fault(self, what):
        if self.alternate and not self.wrap and self.trusted and len(self.faults) < 5:
            self.faults.append("%s (terminal %dx%d)" % (what, self.cols, self.rows))

    def move(self, row, col, how):
        if row < 0 or row >= self.rows or col < 0 or col >= self.cols:
            self.fault("%s moves the cursor to row %d, column %d, off the terminal" % (how, row + 1, col + 1))
        self.row = max(0, min(row, self.rows - 1))
        self.col = max(0, min(col, self.cols - 1))
        self.last_column_written = False

    def text(self, run):
        # UTF-8, each character in the cells the width tables give it: the
        # byte view's code page 437 glyphs take one, a wide character two,
        # and a mark joins the character before it. A byte of no character
        # shows as one replacement.
        widths = [w for w in (cells_of(ch) for ch in run.decode("utf-8", "replace")) if w > 0]
        cells = sum(widths)
        if cells == 0:
            return
        if self.wrap:
            position = self.row * self.cols + self.col + cells
            self.row = min(self.rows - 1, position // self.cols)
            self.col = position % self.cols
            return
        start = self.col
        for width in widths:
            end = self.col + width
            if end > self.cols or (self.last_column_written and self.col == self.cols - 1):
                self.fault("%d cells written from column %d run past the last column" % (cells, start + 1))
                self.last_column_written = True
                self.col = self.cols - 1
                break
            self.last_column_written = end >= self.cols
            self.col = min(end, self.cols - 1)

    def control(self, byte):
        if byte == 0x0D:
            self.col = 0
            self.last_column_written = False
        elif byte == 0x0A:
            if self.row == self.rows - 1:
                self.fault("a line feed on the last row scrolls the screen")
            self.row = min(self.row + 1, self.rows - 1)
        elif byte == 0x08:
            self.col = max(0, self.col - 1)
            self.last_column_written = False

    def csi(self, params, intermediates, final):
        if intermediates:
            return  # the cursor shape and the like
        if params.startswith(b"?"):
            for mode in params[1:].split(b";"):
                on = final == b"h"
                if mode == b"1049":
                    self.alternate = on
                elif mode == b"7":
                    self.wrap = on
                elif mode == b"25":
                    self.cursor_shown = on
            return
        if final in b"Hf":
            row, col = numbers(params, 2)
            self.move(row - 1, col - 1, "CSI %s%s" % (params.decode(), final.decode()))
        elif final == b"G":
            (col,) = numbers(params, 1)
            self.move(self.row, col - 1, "CSI %sG" % params.decode())
        elif final == b"d":
            (row,) = numbers(params, 1)
            self.move(row - 1, self.col, "CSI %sd" % params.decode())
        elif final in b"ABCDEF":
            (n,) = numbers(params, 1)
            row, col = self.row, self.col
            if final == b"A":
                row -= n
            elif final == b"B":
                row += n
            elif final == b"C":
                col += n
            elif final == b"D":
                col -= n
            elif final == b"E":
                row, col = row + n, 0
            else:
                row, col = row - n, 0
            self.move(row, col, "CSI %s%s" % (params.decode(), final.decode()))
        elif final == b"J" and params == b"2":
            self.trusted = True
        elif final == b"r":
            top, bottom = numbers(params, 2)
            if params == b"":
                bottom = self.rows
            if not (1 <= top < bottom <= self.rows):
                self.fault("scrolling margins %d..%d outside the rows" % (top, bottom))
            self.move(0, 0, "CSI r")

    def feed(self, data):
        data = self.carry + data
        # A sequence, or a character, that the next chunk finishes waits
        # for it.
        partial = PARTIAL_SEQUENCE.search(data)
        cut = partial.start() if partial else len(data) - unfinished_character(data)
        self.carry = data[cut:]
        for m in CONTROL_SEQUENCE.finditer(data, 0, cut):
            if m.group(3) is not None:
                self.csi(m.group(1), m.group(2), m.group(3))
            elif m.group(4) is not None:
                pass  # no other escape moves what the checks follow
            elif m.group(5) is not None:
                self.control(m.group(5)[0])
            else:
                self.text(m.group(6))


def set_size(fd, cols, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))


def unread_input(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


class Run:
    """One editor on one pseudo-terminal."""

    def __init__(self, runner, scratch, size, deadline_seconds):
        self.master, self.slave = os.openpty()
        os.set_blocking(self.master, False)
        set_size(self.master, *size)
        self.modes = termios.tcgetattr(self.slave)
        self.screen = Terminal(*size)
        self.size = size
        self.stderr = tempfile.TemporaryFile()
        env = {k: v for k, v in os.environ.items() if k not in ("EXINIT", "ZUHEAP", "COMSPEC", "LANGUAGE")}
        env.update(HOME=scratch, TMPDIR=scratch, TMP=scratch, ZU_STRESS_SCRATCH=scratch, LD_PRELOAD=runner.gate,
                   TERM="xterm", LANG="C", LC_ALL="C",
                   ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")

        def take_terminal():
            # A session of its own, this terminal (standard input by now)
            # its controlling terminal.
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen([runner.binary, "f.txt"], cwd=scratch, env=env, stdin=self.slave,
                                     stdout=self.slave, stderr=self.stderr, start_new_session=True,
                                     preexec_fn=take_terminal)
        self.timeout = deadline_seconds
        self.progress = time.time()
        self.hung_up = False
        self.hang_detail = "read no key and did not end for %.0f s" % deadline_seconds
        self.output_since_resize = 0
        self.too_small_seen = False
        self.tail = b""
        self.closed = False

    # -- output

    def read_output(self, wait):
        """Reads what is there, waiting up to wait seconds for the first
        bytes; True when something came."""
        if self.master is None:
            time.sleep(wait)
            return False
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return False
        got = False
        while True:
            try:
                data = os.read(self.master, 65536)
            except BlockingIOError:
                break
            except OSError as e:
                if e.errno == errno.EIO:  # every slave closed: the editor is gone
                    break
                raise
            if not data:
                break
            got = True
            self.output_since_resize += len(data)
            seen = self.tail + data
            if TOO_SMALL[:self.size[0]] in seen:
                self.too_small_seen = True
            self.tail = seen[-len(TOO_SMALL):]
            self.screen.feed(data)
        return got

    def ended(self):
        return self.proc.poll() is not None

    def overdue(self):
        return time.time() - self.progress > self.timeout

    # -- input

    def type_keys(self, data):
        """Types data, reading output meanwhile. False on a hang or an end."""
        while data:
            if self.ended():
                return False
            if self.overdue():
                return False
            _, writable, _ = select.select([], [self.master], [], 0.01)
            if writable:
                try:
                    n = os.write(self.master, data)
                    data = data[n:]
                    self.progress = time.time()
                except BlockingIOError:
                    pass
            self.read_output(0)
        return self.wait_typed()

    def wait_typed(self):
        """Waits until the editor has read every key typed. The terminal
        hands what was typed on to the editor's side a moment later, so an
        empty queue counts only that long after the last write."""
        while unread_input(self.slave) > 0 or time.time() - self.progress < HAND_ON_SECONDS:
            if self.ended() or self.overdue():
                return False
            self.read_output(0.002)
        self.progress = time.time()
        return True

    def busy(self):
        """The editor uses the processor the whole time it is watched: it
        runs on instead of waiting for a key."""
        def ticks():
            try:
                with open("/proc/%d/stat" % self.proc.pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])
            except (OSError, IndexError, ValueError):
                return None
        before = ticks()
        time.sleep(BUSY_WATCH_SECONDS)
        after = ticks()
        if before is None or after is None:
            return False
        return after - before >= 0.8 * BUSY_WATCH_SECONDS * os.sysconf("SC_CLK_TCK")

    def wait_quiet(self):
        """Waits until the editor stops writing; True when it did."""
        limit = time.time() + QUIET_CAP_SECONDS
        while time.time() < limit and not self.ended():
            if not self.read_output(QUIET_SECONDS):
                return True
        return False

    def resize(self, cols, rows):
        """The terminal takes another size while the editor waits for a key;
        a problem the editor showed with it, else None. The time it waits
        here is not held against the editor's reading of keys."""
        try:
            return self.resize_and_watch(cols, rows)
        finally:
            self.progress = time.time()

    def resize_and_watch(self, cols, rows):
        quiet = self.wait_quiet()
        if self.ended():
            return None
        changed = (cols, rows) != self.size
        set_size(self.master, cols, rows)
        self.screen.resize(cols, rows)
        if changed:
            self.screen.trusted = False
        self.size = (cols, rows)
        self.output_since_resize = 0
        self.too_small_seen = False
        self.tail = b""
        try:
            os.kill(self.proc.pid, signal.SIGWINCH)
        except ProcessLookupError:
            return None
        if not quiet or not changed:
            return None
        limit = time.time() + REPAINT_SECONDS
        while self.output_since_resize == 0 and time.time() < limit and not self.ended():
            self.read_output(0.01)
        if self.ended():
            return None
        if self.output_since_resize == 0:
            return "no repaint within %.0f s of a resize to %dx%d while the editor waited for a key" % (
                REPAINT_SECONDS, cols, rows)
        if not self.wait_quiet():
            return None
        self.screen.trusted = True
        if (cols < MIN_COLUMNS or rows < MIN_ROWS) and not self.too_small_seen and not self.ended():
            return "no \"Terminal too small\" on a terminal of %dx%d" % (cols, rows)
        return None

    def finish(self):
        """Quits the editor, else hangs the terminal up; False when it would
        not end (a hang), also when it does not read the keys of the quit."""
        for _ in range(2):
            if self.ended():
                return True
            if not self.type_keys(QUIT) and not self.ended():
                return False
            limit = time.time() + QUIT_SECONDS
            while not self.ended() and time.time() < limit:
                self.read_output(0.01)
        if self.ended():
            return True
        if self.busy():
            self.hang_detail = "did not quit after the quit keys and runs on, busy, instead of waiting for a key"
            return False
        self.hang_up()
        limit = time.time() + self.timeout
        while not self.ended() and time.time() < limit:
            time.sleep(0.01)
        return self.ended()

    def hang_up(self):
        self.hung_up = True
        os.close(self.master)
        self.master = None

    def drain(self):
        """What the editor wrote before it ended."""
        while self.master is not None and self.read_output(0.02):
            pass

    def restored(self):
        """How the terminal was left, if not as the editor found it."""
        problems = []
        modes = termios.tcgetattr(self.slave)
        names = ("input", "output", "control", "local")
        for i, name in enumerate(names):
            if modes[i] != self.modes[i]:
                problems.append("the %s modes %#o, not %#o" % (name, modes[i], self.modes[i]))
        if modes[6] != self.modes[6]:
            problems.append("the control characters changed")
        if self.screen.alternate:
            problems.append("the alternate screen still up")
        if not self.screen.cursor_shown:
            problems.append("the cursor hidden")
        if not self.screen.wrap:
            problems.append("wrapping off")
        return "; ".join(problems)

    def close(self):
        if self.closed:
            return ""
        self.closed = True
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        if self.master is not None:
            os.close(self.master)
        os.close(self.slave)
        self.stderr.seek(0)
        err = self.stderr.read().decode("latin-1", "replace")
        self.stderr.close()
        return err


class Runner:
    def __init__(self, binary, gate, timeout):
        self.binary = os.path.abspath(binary)
        self.gate = gate
        self.timeout = timeout
        self.hang_ups = 0

    def run(self, text, keys, start_size=START_SIZE, timeout=None, interrupt=False):
        """None when the run was clean, else (kind, detail), kind one of
        "crash", "hang", "terminal"."""
        scratch = tempfile.mkdtemp(prefix="zu-stress-")
        run = None
        try:
            with open(os.path.join(scratch, "f.txt"), "wb") as f:
                f.write(text)
            with open(os.path.join(scratch, "g.txt"), "wb") as f:
                f.write(b"other file\nsecond line\n")
            run = Run(self, scratch, start_size, timeout or self.timeout)
            problem = self.drive(run, keys, interrupt)
            if problem == "hang":
                run.close()
                return ("hang", run.hang_detail)
            quit_cleanly = not run.hung_up
            self.hang_ups += run.hung_up
            run.drain()
            restored = run.restored() if quit_cleanly and run.proc.returncode is not None \
                and run.proc.returncode >= 0 else ""
            faults = list(run.screen.faults)
            err = run.close()
            for marker in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
                if marker in err:
                    line = next(l for l in err.splitlines() if marker in l)
                    return ("crash", line.strip())
            code = run.proc.returncode
            if code < 0 and not (run.hung_up and -code == signal.SIGHUP):
                return ("crash", "signal %s" % signal.Signals(-code).name)
            if problem:
                return ("terminal", problem)
            if faults:
                return ("terminal", faults[0])
            if restored:
                return ("terminal", "after the quit: " + restored)
            return None
        finally:
            if run is not None:
                run.close()
            shutil.rmtree(scratch, ignore_errors=True)

    def drive(self, run, keys, interrupt):
        """Types the stream with its resizes; "hang", a terminal problem or
        None."""
        # The version screen wants Return first; a resize before it lands
        # on the version screen.
        pending = bytearray()
        half = len(keys) // 2
        problem = None
        items = list(keys)
        lead = []
        while items and isinstance(items[0], tuple):
            lead.append(items.pop(0))
        if not run.wait_quiet() and run.overdue():
            return "hang"
        for size in lead:
            problem = problem or run.resize(*size)
        pending.append(13)
        for i, item in enumerate(items):
            if interrupt and i == half:
                if not run.type_keys(bytes(pending)) and not run.ended():
                    return "hang"
                pending.clear()
                time.sleep(0.2)
                if not run.ended():
                    run.proc.send_signal(signal.SIGINT)
            if isinstance(item, tuple):
                if not run.type_keys(bytes(pending)):
                    if run.ended():
                        return problem
                    return "hang"
                pending.clear()
                problem = problem or run.resize(*item)
            else:
                pending.append(item)
        if not run.type_keys(bytes(pending)) and not run.ended():
            return "hang"
        if not run.finish():
            return "hang"
        return problem


def minimise(runner, text, keys, start_size, kind, detail, deadline):
    """Drops chunks of keys and resizes, then of file lines, while a failure
    of the same kind (and for a terminal problem the same check) stays."""
    timeout = 3 if kind == "hang" else None
    what = detail.split(" ")[0:3]

    def fails(t, k):
        outcome = runner.run(t, k, start_size, timeout=timeout)
        if outcome is None or outcome[0] != kind:
            return False
        return kind != "terminal" or outcome[1].split(" ")[0:3] == what

    def shrink(items, still_fails):
        chunk = max(1, len(items) // 2)
        while chunk >= 1 and time.time() < deadline:
            i = 0
            changed = False
            while i < len(items) and time.time() < deadline:
                candidate = items[:i] + items[i + chunk:]
                if still_fails(candidate):
                    items = candidate
                    changed = True
                else:
                    i += chunk
            if not changed:
                chunk //= 2
        return items

    keys = shrink(keys, lambda k: fails(text, k))
    lines = shrink(text.split(b"\n"), lambda l: fails(b"\n".join(l), keys))
    return b"\n".join(lines), keys


def stress_job(binary, gate, timeout, seed, seconds):
    """One stream of runs for seconds: its figures and its failures."""
    rng = random.Random(seed)
    runner = Runner(binary, gate, timeout)
    start = time.time()
    figures = {"runs": 0, "resizes": 0, "crash": 0, "hang": 0, "terminal": 0}
    failures = []
    while time.time() - start < seconds:
        text = generate_file(rng)
        keys = generate_keys(rng)
        start_size = START_SIZE if rng.random() < 0.5 else random_size(rng)
        if rng.random() < 0.1:
            keys.insert(0, random_size(rng))  # on the version screen
        interrupt = rng.random() < 0.1
        outcome = runner.run(text, keys, start_size, interrupt=interrupt)
        figures["runs"] += 1
        figures["resizes"] += sum(1 for k in keys if isinstance(k, tuple))
        if outcome is None:
            continue
        kind, detail = outcome
        figures[kind] += 1
        note = ""
        if not interrupt and len(failures) < 5:
            text, keys = minimise(runner, text, keys, start_size, kind, detail, time.time() + 120)
            again = runner.run(text, keys, start_size)
            if again is not None and again[0] == kind:
                detail = again[1]
            else:
                note = " (did not fail again when run once more: it depends on timing)"
        elif interrupt:
            note = " (Ctrl-C half-way through the keys)"
        failures.append((kind, detail + note, text, keys, start_size, seed))
    figures["hang_ups"] = runner.hang_ups
    return figures, failures


def main():
    binary = sys.argv[1]
    gate = sys.argv[2]
    seconds = float(os.environ.get("STRESS_SECONDS", "180"))
    seed = int(os.environ.get("STRESS_SEED", str(int(time.time()))))
    timeout = float(os.environ.get("STRESS_TIMEOUT", "10"))
    # Runs wait on the editor most of the time: several go on at once, each
    # job with a seed of its own (job 0 has STRESS_SEED itself).
    jobs = int(os.environ.get("STRESS_JOBS", str(max(1, min(4, (os.cpu_count() or 1) // 2)))))
    start = time.time()
    arguments = [(binary, gate, timeout, seed + job * 7919, seconds) for job in range(jobs)]
    if jobs == 1:
        results = [stress_job(*arguments[0])]
    else:
        with multiprocessing.Pool(jobs) as pool:
            results = pool.starmap(stress_job, arguments)
    total = {"runs": 0, "resizes": 0, "crash": 0, "hang": 0, "terminal": 0, "hang_ups": 0}
    failures = []
    for figures, found in results:
        for name in total:
            total[name] += figures[name]
        failures += found
    print("stress: seed %d, %d jobs, %.0f s, %d runs, %d resizes, %d crashes, %d hangs, %d terminal problems; "
          "%d runs ended by the hang-up, as the quit did not end them" % (
              seed, jobs, time.time() - start, total["runs"], total["resizes"], total["crash"], total["hang"],
              total["terminal"], total["hang_ups"]))
    for kind, detail, text, keys, start_size, job_seed in failures:
        print("--- %s: %s" % (kind, detail))
        print("job seed %d, terminal at start: %dx%d" % ((job_seed,) + start_size))
        print("file: %r" % text)
        print("keys: %s" % show_keys(keys))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
