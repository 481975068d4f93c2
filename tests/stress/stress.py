"""Generated files and key streams piped into the editor binary.

Each run writes a generated file into a fresh scratch directory, starts the
editor on it with the keys on a pipe (the end of the keys ends the editor),
and watches it under a timeout. A run that dies of a signal or prints a
sanitizer report is a crash, one that outlives its timeout a hang; the
stream of each is then minimised by dropping chunks of keys while the
failure stays, and printed with the file it ran on.

Nothing leaves the scratch directory: the keys and the files hold no "!",
so no filter or shell escape is typed, and a small library loaded into the
editor (stress_gate.c) refuses every path outside the scratch directory and
every new process, whatever the keys turn into.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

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
    ":r g.txt\r", ":n\r", ":rew\r", ":f\r", ":he\r", ":1\r", ":$\r", ":p\r",
    "\x16", "\x17", "\x15", "\x08", "\x0c", "\x04", "\x02", "\x06", "\x05", "\x19",
    "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~",
]
PRINTABLE = "".join(chr(c) for c in range(32, 127) if chr(c) != "!")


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


def generate_keys(rng):
    out = []
    for _ in range(rng.randint(5, 300)):
        kind = rng.random()
        if kind < 0.75:
            out.append(rng.choice(TOKENS))
        elif kind < 0.9:
            out.append("".join(rng.choice(PRINTABLE) for _ in range(rng.randint(1, 8))))
        else:
            out.append("".join(chr(rng.randrange(256)) for _ in range(rng.randint(1, 4))))
    return clean("".join(out).encode("latin-1"))


class Runner:
    def __init__(self, binary, gate, timeout):
        self.binary = os.path.abspath(binary)
        self.gate = gate
        self.timeout = timeout

    def run(self, text, keys, timeout=None, interrupt=False):
        """None when the run was clean, else ("crash"|"hang", detail)."""
        scratch = tempfile.mkdtemp(prefix="zu-stress-")
        try:
            with open(os.path.join(scratch, "f.txt"), "wb") as f:
                f.write(text)
            with open(os.path.join(scratch, "g.txt"), "wb") as f:
                f.write(b"other file\nsecond line\n")
            env = {k: v for k, v in os.environ.items() if k not in ("EXINIT", "ZUHEAP", "COMSPEC")}
            env.update(HOME=scratch, TMPDIR=scratch, TMP=scratch, ZU_STRESS_SCRATCH=scratch, LD_PRELOAD=self.gate,
                       ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0:abort_on_error=0",
                       UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
            # The version screen wants Return first.
            proc = subprocess.Popen([self.binary, "f.txt"], cwd=scratch, env=env, stdin=subprocess.PIPE,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
            limit = timeout or self.timeout
            try:
                if interrupt:
                    # Ctrl-C while the keys are still coming: half the
                    # stream, the break, the rest.
                    half = len(keys) // 2
                    proc.stdin.write(b"\r" + keys[:half])
                    proc.stdin.flush()
                    time.sleep(0.2)
                    proc.send_signal(signal.SIGINT)
                    proc.stdin.write(keys[half:])
                else:
                    proc.stdin.write(b"\r" + keys)
                proc.stdin.close()
            except BrokenPipeError:
                pass
            proc.stdin = None
            try:
                _, err = proc.communicate(timeout=limit)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.communicate()
                return ("hang", "still running after %.0f s" % limit)
            err = err.decode("latin-1", "replace")
            for marker in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
                if marker in err:
                    line = next(l for l in err.splitlines() if marker in l)
                    return ("crash", line.strip())
            if proc.returncode < 0:
                return ("crash", "signal %s" % signal.Signals(-proc.returncode).name)
            return None
        finally:
            shutil.rmtree(scratch, ignore_errors=True)


def minimise(runner, text, keys, kind, deadline):
    """Drops chunks of keys, then of file lines, while the failure stays."""
    timeout = 3 if kind == "hang" else None

    def fails(t, k):
        outcome = runner.run(t, k, timeout=timeout)
        return outcome is not None and outcome[0] == kind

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


def main():
    binary = sys.argv[1]
    gate = sys.argv[2]
    seconds = float(os.environ.get("STRESS_SECONDS", "180"))
    seed = int(os.environ.get("STRESS_SEED", str(int(time.time()))))
    timeout = float(os.environ.get("STRESS_TIMEOUT", "10"))
    rng = random.Random(seed)
    runner = Runner(binary, gate, timeout)
    start = time.time()
    runs = crashes = hangs = 0
    failures = []
    while time.time() - start < seconds:
        text = generate_file(rng)
        keys = generate_keys(rng)
        interrupt = rng.random() < 0.1
        outcome = runner.run(text, keys, interrupt=interrupt)
        runs += 1
        if outcome is None:
            continue
        kind, detail = outcome
        if kind == "crash":
            crashes += 1
        else:
            hangs += 1
        if not interrupt and len(failures) < 5:
            text, keys = minimise(runner, text, keys, kind, time.time() + 120)
        failures.append((kind, detail, text, keys, interrupt))
    print("stress: seed %d, %.0f s, %d runs, %d crashes, %d hangs" % (seed, time.time() - start, runs, crashes, hangs))
    for kind, detail, text, keys, interrupt in failures:
        print("--- %s: %s%s" % (kind, detail, " (Ctrl-C half-way through the keys)" if interrupt else ""))
        print("file: %r" % text)
        print("keys: %r" % keys)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
