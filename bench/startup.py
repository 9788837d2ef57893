#!/usr/bin/env python3
"""Start-up time and memory of reactonomix against the toolkit's floor, side by side.

Under a private Xvfb, the programs are started in turn (A B A B ...) and each run notes:
  mapped   ms from exec until the first expose of the top-level window,
  painted  ms from exec until its first paint has reached the X server,
  cpu      processor ms the process had used when painted (steadier on a busy machine),
  peak     peak resident memory (the kernel's high-water mark, as /usr/bin/time -v shows it),
  held     resident memory at the end of the moment it sits open,
by the marks of libstartupmark.so, preloaded alike into every program; each program then sits
open for a moment with its event loop running and is ended. reactonomix runs with a settings
file present in a temporary home, so it shows no box.
`reactonomix --version` is timed against a plain C++ program with hyperfine.
Run it through tools/bench-startup.sh, which builds what it needs.
"""
import argparse
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SETTINGS = (
    b"# reactonomix.cfg written by the start-up benchmark\r\n"
    b"WB=xdg-open\r\nMC=xdg-email\r\nLN=en\r\nOM=%d\r\nH1=0\r\nH2=0\r\n"
)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
         "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()  # written once the server accepts clients
    if not number:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def make_home(root, name, offline):
    home = os.path.join(root, name)
    folder = os.path.join(home, "Application data", "Penniware")
    os.makedirs(folder)
    with open(os.path.join(folder, "reactonomix.cfg"), "wb") as f:
        f.write(SETTINGS % (1 if offline else 0))
    return home


class Runner:
    def __init__(self, display, mark_library, work, settle_ms, rest_ms):
        self.work = work
        self.rest = rest_ms / 1000.0
        self.base = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": display,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": work,
            "LD_PRELOAD": mark_library,
            "STARTUP_MARK_EXIT_MS": str(settle_ms),
        }

    def run(self, program, home):
        marks = os.path.join(self.work, "marks")
        if os.path.exists(marks):
            os.remove(marks)
        env = dict(self.base, HOME=home, STARTUP_MARK_FILE=marks)
        # Every program starts after the same rest, so none inherits the last one's clean-up
        # (the X server freeing its windows, the kernel its memory) and none is spared it.
        time.sleep(self.rest)
        # The clock starts in the shell that then becomes the program, right before its exec.
        script = 'export STARTUP_MARK_T0_NS="${EPOCHREALTIME/./}000"; exec "$0"'
        child = subprocess.Popen(["bash", "-c", script, program], env=env, cwd=home,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        timer = threading.Timer(30, child.kill)
        timer.start()
        _, status, usage = os.wait4(child.pid, 0)
        timer.cancel()
        child.returncode = status
        try:
            with open(marks) as f:
                fields = dict(pair.split("=") for pair in f.read().split())
        except OSError:
            sys.exit(f"{program}: no start-up marks (exit status {status})")
        return {"mapped": float(fields["mapped"]), "painted": float(fields["painted"]),
                "cpu": float(fields["cpu"]),
                "held": float(fields["held"]), "peak": usage.ru_maxrss / 1024.0}


KEYS = ("mapped", "painted", "cpu", "peak", "held")
HEADINGS = ("mapped ms", "painted ms", "cpu ms", "peak MiB", "held MiB")


def summary(values):
    return statistics.median(values), min(values), max(values)


def print_table(title, results, floor_name):
    print(f"\n{title}")
    print(f"{'program':<30}" + "".join(f"{h:>22}" for h in HEADINGS))
    floor = results[floor_name]
    for name, runs in results.items():
        line = f"{name:<30}"
        for key in KEYS:
            med, lo, hi = summary([r[key] for r in runs])
            line += f"{med:>8.1f} ({lo:.1f}-{hi:.1f})".rjust(22)
        print(line)
    for name, runs in results.items():
        if name == floor_name:
            continue
        ratios = []
        for key in KEYS:
            ratio = statistics.median(r[key] for r in runs) / statistics.median(
                r[key] for r in floor)
            ratios.append(f"{key} {ratio:.2f}x")
        print(f"  {name} / {floor_name}: " + ", ".join(ratios))


def silent_server(port, stop):
    """Accepts connections and never answers, until stopped."""
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(16)
    server.settimeout(0.2)
    held = []
    while not stop.is_set():
        try:
            held.append(server.accept()[0])
        except socket.timeout:
            pass
    for connection in held:
        connection.close()
    server.close()


def version_figures(reactonomix, hello, runs):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", "5", "--runs",
                        str(runs), "--export-json", out.name, f"{reactonomix} --version",
                        hello], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        results = json.load(open(out.name))["results"]
    print("\n--version against a plain C++ program (hyperfine, %d runs each)" % runs)
    print(f"{'program':<34}{'median ms':>12}{'min-max ms':>18}")
    for name, r in zip(("reactonomix --version", "plain C++ (bench_hello)"), results):
        print(f"{name:<34}{r['median'] * 1000:>12.2f}"
              f"{r['min'] * 1000:>9.2f}-{r['max'] * 1000:.2f}")
    print(f"  ratio: {results[0]['median'] / results[1]['median']:.2f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--reactonomix", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--hello", required=True)
    parser.add_argument("--marks", required=True, help="libstartupmark.so")
    parser.add_argument("--silent-reactonomix",
                        help="a build whose server host is 127.0.0.1:PORT (see --port)")
    parser.add_argument("--port", type=int, default=47001)
    parser.add_argument("--compare", action="append", default=[], metavar="PROGRAM",
                        help="another build of reactonomix to measure off-line alongside")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle-ms", type=int, default=500,
                        help="how long each program sits open after painting")
    parser.add_argument("--rest-ms", type=int, default=300,
                        help="the pause before each start")
    args = parser.parse_args()
    for key in ("reactonomix", "floor", "hello", "marks", "silent_reactonomix"):
        if getattr(args, key):
            setattr(args, key, os.path.abspath(getattr(args, key)))
    args.compare = [os.path.abspath(p) for p in args.compare]

    work = tempfile.mkdtemp(prefix="reactonomix-bench-")
    xvfb, display = start_xvfb()
    try:
        runner = Runner(display, args.marks, work, args.settle_ms, args.rest_ms)
        offline_home = make_home(work, "offline", True)
        online_home = make_home(work, "online", False)
        programs = [("floor (menu, label, status)", args.floor, offline_home),
                    ("reactonomix, off-line", args.reactonomix, offline_home)]
        programs += [(f"other {i + 1}, off-line", p, offline_home)
                     for i, p in enumerate(args.compare)]
        for i, p in enumerate(args.compare):
            print(f"other {i + 1}: {p}")
        stop = threading.Event()
        if args.silent_reactonomix:
            programs += [("reactonomix, server refuses", args.silent_reactonomix, online_home),
                         ("reactonomix, server silent", args.silent_reactonomix, online_home)]
        runner.run(args.floor, offline_home)  # warm the caches once, not counted
        runner.run(args.reactonomix, offline_home)
        results = {name: [] for name, _, _ in programs}
        for _ in range(args.runs):
            for name, program, home in programs:
                listener = None
                if name.endswith("silent"):
                    stop.clear()
                    listener = threading.Thread(target=silent_server, args=(args.port, stop))
                    listener.start()
                    time.sleep(0.05)  # bound and listening before the program starts
                results[name].append(runner.run(program, home))
                if listener:
                    stop.set()
                    listener.join()
        print_table(f"Start-up under Xvfb, {args.runs} runs each, alternated: "
                    "median (min-max)", results, programs[0][0])
        version_figures(args.reactonomix, args.hello, max(30, args.runs))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
