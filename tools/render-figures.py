#!/usr/bin/env python3
"""Draws the circuit figures (figures/module_NN.png) and the program icon.

Every circuit is a ladder: arms that sit either in the signal line ("series") or between the
signal line and the return line ("shunt"). The program describes each module's circuit (the
reactonomix-circuits tool prints the descriptions as JSON); this script turns them into
circuitikz pictures, runs pdflatex and rasterises the PDFs with pdftoppm. The PNGs are committed, so only whoever changes
a drawing needs TeX; the script installs the Debian packages it needs when they are missing.

    tools/render-figures.py               all 26 drawings and the icon
    tools/render-figures.py 07 25         only these drawings
    tools/render-figures.py --tex DIR     also keep the generated .tex files in DIR
    tools/render-figures.py --lang hu     the drawing set with Hungarian words, figures/hu/

A window in another language shows that language's set (figures/hu/module_NN.png) and falls back
on the English one (figures/module_NN.png) for a drawing its set lacks.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FIGURES = ROOT / "figures"
ICON = ROOT / "ui" / "icons" / "reactonomix.png"
LONG_SIDE = 1000  # pixels: sharp when enlarged, and still light
ICON_SIZE = 128

# The drawings' words in each language's set; the English set is figures/ itself. Part symbols
# (C1, L2) and port labels (Z1, Z2) stay as they are. The words are the catalogue's
# (languages/reactonomix_<lang>.ts).
LANGUAGES = {
    "hu": {"amplifier": "erősítő", "tweeter": "magassugárzó", "woofer": "mélysugárzó"},
}
WORDS = {}  # the set being drawn

# --- circuit description -------------------------------------------------------------------------
# The circuits come from the program's own description (the reactonomix-circuits tool prints it
# as JSON), so the drawings show exactly what the response and the netlist are made from.

BUILD_TOOL = ROOT / "build" / "tools" / "reactonomix-circuits"


def group(g):
    """JSON group to the tuples the layout works on: ("E", kind, symbol), ("S"|"P", parts)."""
    if "element" in g:
        return ("E", g["element"], g["symbol"])
    if "series" in g:
        return ("S", [group(x) for x in g["series"]])
    return ("P", [group(x) for x in g["parallel"]])


def ladder(arms):
    return [(a["place"], group(a["group"])) for a in arms]


def load_circuits(tool):
    if tool is None:
        tool = BUILD_TOOL
        if not tool.exists():
            subprocess.run(["cmake", "--build", "--preset", "default", "--target",
                            "reactonomix-circuits"], cwd=ROOT, check=True)
    out = subprocess.run([str(tool)], capture_output=True, text=True, check=True).stdout
    circuits = {}
    for c in json.loads(out)["circuits"]:
        number = c["index"] + 1
        if c["kind"] == "section":
            circuits[number] = {"kind": "section", "ports": tuple(c["ports"]),
                                "arms": ladder(c["arms"]), "balanced": c["balanced"]}
        else:
            circuits[number] = {"kind": c["kind"], "reversed": c["tweeterReversed"],
                                "branches": [ladder(b) for b in c["branches"]]}
    return circuits


CIRCUITS = {}

# --- layout --------------------------------------------------------------------------------------

SLOT = 2.0        # one component with its leads, along the line
PITCH = 1.4       # distance between parallel branches standing side by side
TANK_PITCH = 1.5  # distance between parallel branches lying in the signal line
SHUNT_GAP = 2.4   # between two shunt arms in a row, with room for a label
PAD = 0.7         # lead before and after a parallel group in the signal line
LEAD = 1.0        # line from a port to the first arm
LABEL_ROOM = 1.3  # extra lead where a component label sits between an arm and a port


def length(g):
    if g[0] == "E":
        return SLOT
    if g[0] == "S":
        return sum(length(c) for c in g[1])
    return max(length(b) for b in g[1]) + 2 * PAD


def breadth(g, pitch=PITCH):
    """How far a group reaches sideways from its base line."""
    if g[0] == "E":
        return 0.0
    if g[0] == "S":
        return max(breadth(c, pitch) for c in g[1])
    return offsets(g, pitch)[-1] + breadth(g[1][-1], pitch)


def offsets(g, pitch=PITCH):
    out, at = [], 0.0
    for i, b in enumerate(g[1]):
        if i:
            at += breadth(g[1][i - 1], pitch) + pitch
        out.append(at)
    return out


def pt(v):
    return f"({v[0]:.2f},{v[1]:.2f})"


def add(a, b, k=1.0):
    return (a[0] + k * b[0], a[1] + k * b[1])


def label_left(arms):
    """A first shunt arm followed by a series arm has its label outside, on the left: on the
    right it would sit as close to the next part as to its own."""
    return (len(arms) > 1 and arms[0][0] == "shunt" and arms[0][1][0] == "E"
            and arms[1][0] == "series")


class Picture:
    def __init__(self, tweeter_reversed=False):
        self.lines = []
        self.dots = set()
        self.tweeter_reversed = tweeter_reversed
        self.scale = 1.0  # how much the labels are enlarged

    def wire(self, a, b):
        if abs(a[0] - b[0]) > 1e-6 or abs(a[1] - b[1]) > 1e-6:
            self.lines.append(f"\\draw {pt(a)} -- {pt(b)};")

    def dot(self, a):
        self.dots.add((round(a[0], 2), round(a[1], 2)))

    def component(self, kind, text, a, b, side):
        d = (b[0] - a[0], b[1] - a[1])
        # circuitikz puts l= on the left of the direction of travel and l_= on its right
        key = "l" if (-d[1] * side[0] + d[0] * side[1]) > 0 else "l_"
        if kind == "spk":
            # The + terminal is marked; a reversed driver is drawn the other way up, its +
            # terminal on the return line.
            reversed_ = text == "tweeter" and self.tweeter_reversed
            plus, minus = (b, a) if reversed_ else (a, b)
            if reversed_:
                key = "l_" if key == "l" else "l"
            shown = WORDS.get(text, text)
            self.lines.append(f"\\draw {pt(plus)} to[loudspeaker, {key}={{\\,\\,{shown}}}] "
                              f"{pt(minus)};")
            mid = ((a[1] + b[1]) / 2)
            toward = 1 if plus[1] > mid else -1
            anchor = "south west" if toward > 0 else "north west"
            self.lines.append(f"\\node[anchor={anchor}, inner sep=1pt] at "
                              f"{pt((a[0] + 0.15, mid + toward * 0.75))} {{\\textbf{{+}}}};")
        else:
            self.lines.append(f"\\draw {pt(a)} to[{kind}, {key}={{{text}}}] {pt(b)};")

    def group(self, g, start, span, axis, stack, side, pad=PAD):
        """Draws group g from start along axis over span; parallel branches go towards stack."""
        if g[0] == "E":
            self.component(g[1], g[2], start, add(start, axis, span), side)
        elif g[0] == "S":
            extra = span - length(g)
            at = add(start, axis, extra / 2)
            self.wire(start, at)
            for c in g[1]:
                self.group(c, at, length(c), axis, stack, side)
                at = add(at, axis, length(c))
            self.wire(at, add(start, axis, span))
        else:
            a0, a1 = add(start, axis, pad), add(start, axis, span - pad)
            self.wire(start, a0)
            self.wire(a1, add(start, axis, span))
            offs = offsets(g, PITCH if axis[0] == 0 else TANK_PITCH)
            last = len(offs) - 1
            for i, (b, o) in enumerate(zip(g[1], offs)):
                bside = (-stack[0], -stack[1]) if i == 0 else stack if i == last else side
                self.group(b, add(a0, stack, o), span - 2 * pad, axis, stack, bside)
            if pad:
                self.wire(a0, add(a0, stack, offs[-1]))
                self.wire(a1, add(a1, stack, offs[-1]))
                self.dot(a0)
                self.dot(a1)

    def ladder(self, arms, x0, y0, height, balanced=False, lead_in=LEAD, lead_out=LEAD,
               bottom_from_first_shunt=False, last_at=None):
        """Signal line at y0 + height, return line at y0; returns the x where the ladder ends.

        last_at moves the last arm right to that x, so that two drivers line up."""
        top, bot = y0 + height, y0
        x = x0 + lead_in
        self.wire((x0, top), (x, top))
        bottom_start = None if bottom_from_first_shunt else x0
        if bottom_start is not None:
            self.wire((x0, bot), (x, bot))
        for k, (where, g) in enumerate(arms):
            last = k == len(arms) - 1
            if last and last_at is not None and last_at > x:
                self.wire((x, top), (last_at, top))
                if bottom_start is not None:
                    self.wire((x, bot), (last_at, bot))
                x = last_at
            if where == "series":
                n = length(g)
                self.group(g, (x, top), n, (1, 0), (0, 1), (0, 1))
                if balanced:
                    self.group(g, (x, bot), n, (1, 0), (0, -1), (0, -1))
                elif bottom_start is not None:
                    self.wire((x, bot), (x + n, bot))
                x += n
            else:
                offs = offsets(g) if g[0] == "P" else [0.0]
                outward = (-1, 0) if k == 0 and label_left(arms) else (1, 0)
                if bottom_start is None:
                    bottom_start = x
                    self.lines.append(f"\\draw {pt((x, bot))} node[ground]{{}};")
                self.group(g, (x, top), height, (0, -1), (1, 0), outward, pad=0.0)
                for o in offs:
                    open_right = not last or lead_out > 0 or o < offs[-1]
                    if open_right:
                        self.dot((x + o, top))
                        self.dot((x + o, bot))
                w = offs[-1]
                if not last and arms[k + 1][0] == "shunt":
                    w += SHUNT_GAP
                self.wire((x, top), (x + w, top))
                self.wire((x, bot), (x + w, bot))
                x += w
        self.wire((x, top), (x + lead_out, top))
        self.wire((x, bot), (x + lead_out, bot))
        return x + lead_out

    def tex(self):
        body = "\n".join(self.lines)
        dots = "\n".join(f"\\node[circ] at {pt(d)} {{}};" for d in sorted(self.dots))
        return body + "\n" + dots


def shunt_height(arms, margin=1.0):
    lengths = [length(g) for where, g in arms if where == "shunt"]
    return max([2.6] + [n + margin for n in lengths])


def needs_left_room(arms):
    where, g = arms[0]
    return where == "shunt" and (g[0] == "P" or label_left(arms))


def draw_section(pic, c, scale):
    """Draws with room for labels enlarged by scale."""
    arms = c["arms"]
    room_in = LABEL_ROOM if needs_left_room(arms) else 0
    room_out = LABEL_ROOM if arms[-1][0] == "shunt" else 0
    height = shunt_height(arms, margin=1.0 * scale)
    if c["balanced"]:
        height = max(height, 3.4 * scale)
    lead_in = LEAD + room_in * scale
    lead_out = LEAD + room_out * scale
    end = pic.ladder(arms, 0.0, 0.0, height, c["balanced"], lead_in, lead_out)
    for x, anchor, text in ((0.0, "east", c["ports"][0]), (end, "west", c["ports"][1])):
        pic.lines.append(f"\\draw {pt((x, height))} node[ocirc]{{}} {pt((x, 0))} node[ocirc]{{}};")
        shift = -0.3 if anchor == "east" else 0.3
        pic.lines.append(f"\\node[anchor={anchor}] at {pt((x + shift, height / 2))} {{{text}}};")


def amplifier(pic, tip):
    """A triangle whose output is tip, its return a ground below it."""
    x, y = tip
    pic.lines.append(f"\\draw {pt((x, y))} -- {pt((x - 1.7, y + 1.0))} -- "
                     f"{pt((x - 1.7, y - 1.0))} -- cycle;")
    foot = (x - 0.85, y - 0.5)
    pic.wire(foot, (foot[0], y - 1.6))
    pic.lines.append(f"\\draw {pt((foot[0], y - 1.6))} node[ground]{{}};")
    # right-aligned over the triangle, so a large label stays clear of the wiring on its right
    word = WORDS.get("amplifier", "amplifier")
    pic.lines.append(f"\\node[anchor=south east] at {pt((x + 0.1, y + 1.05))} {{{word}}};")
    pic.lines.append(f"\\node[anchor=south west] at {pt((x + 0.05, y + 0.05))} {{\\textbf{{+}}}};")


def draw_crossover(pic, c, scale):
    """Draws with room for labels enlarged by scale, as draw_section does."""
    tweeter, woofer = c["branches"]
    ht, hw = shunt_height(tweeter), shunt_height(woofer)
    x0 = 0.0
    lead = LEAD + (0.4 if c["kind"] == "parallel" else 0.6)
    # the parallel one has grounds in between, the series one a label over its woofer section
    gap = (2.2 if c["kind"] == "parallel" else 1.7) * scale

    def lead_of(arms):
        return lead + (LABEL_ROOM * scale if label_left(arms) else 0.0)

    # where each driver would stand on its own; both go to the farther place, with room for
    # the label of a shunt arm just before it
    drivers = 0.4 + 1.2 * (scale - 1.0) + max(Picture().ladder(arms, x0, 0.0, 1.0, lead_in=lead_of(arms), lead_out=0.0)
                        for arms in (tweeter, woofer))
    yw = 0.0
    yt = yw + hw + gap
    for arms, y, h in ((tweeter, yt, ht), (woofer, yw, hw)):
        pic.ladder(arms, x0, y, h, lead_in=lead_of(arms), lead_out=0.0,
                   bottom_from_first_shunt=c["kind"] == "parallel", last_at=drivers)
    tip = 1.6 * scale  # room for the amplifier's + over its output lead
    if c["kind"] == "parallel":
        ym = (yt + yw + hw) / 2
        pic.wire((x0, yt + ht), (x0, yw + hw))
        pic.dot((x0, ym))
        amplifier(pic, (x0 - tip, ym))
        pic.wire((x0 - tip, ym), (x0, ym))
    else:
        pic.wire((x0, yt), (x0, yw + hw))
        pic.lines.append(f"\\draw {pt((x0, yw))} node[ground]{{}};")
        amplifier(pic, (x0 - tip, yt + ht))
        pic.wire((x0 - tip, yt + ht), (x0, yt + ht))


REFERENCE = 11  # the T section: its labels and lines are what every drawing matches in the panel
MAX_LABELS = 1.6  # larger labels would crowd the parts they name


def layout(number, scale):
    """The picture with room for labels enlarged by scale."""
    c = CIRCUITS[number]
    pic = Picture(c.get("reversed", False))
    pic.scale = scale
    (draw_section if c["kind"] == "section" else draw_crossover)(pic, c, scale)
    return pic


def figure_tex(number, labels, lines):
    size = 24.88 * labels  # Huge at 10pt
    return (TEMPLATE.replace("%BODY%", layout(number, labels).tex())
            .replace("%FONT%", f"\\fontsize{{{size:.1f}}}{{{1.2 * size:.1f}}}\\selectfont")
            .replace("%LINE%", f"{1.3 * lines:.2f}pt")
            .replace("%NODES%", f"{0.06 * lines:.3f}"))


def long_side(tex, work):
    """The long side of the rendered page, in points."""
    pdf = pdflatex(tex, work, "measure")
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True, check=True)
    w, h = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info.stdout).groups()
    return max(float(w), float(h))


def even_figure_tex(number, work, reference):
    """Every drawing is shrunk to the same size in the panel, a large one more: its labels,
    lines and terminal circles grow with it so that all come out alike. Labels of size k make
    the page larger too, so k is found as the fixed point k = long side(k) / reference."""
    labels, grow = 1.0, 1.0
    for _ in range(3):
        grow = max(1.0, long_side(figure_tex(number, labels, labels), work) / reference)
        labels = min(MAX_LABELS, grow)
    return figure_tex(number, labels, grow)


TEMPLATE = r"""\documentclass[border=12pt]{standalone}
\usepackage{fix-cm}
\usepackage[american]{circuitikz}
\renewcommand{\familydefault}{\sfdefault}
\begin{document}
\begin{circuitikz}[line width=%LINE%, line cap=round, font=\sffamily%FONT%]
\ctikzset{bipoles/length=1.3cm, monopoles/ground/width=.35, nodes width=%NODES%, label distance=3pt}
%BODY%
\end{circuitikz}
\end{document}
"""

ICON_TEX = r"""\documentclass[border=0pt]{standalone}
\usepackage[american]{circuitikz}
\begin{document}
\begin{circuitikz}[line width=2.2pt, line cap=round, line join=round]
\ctikzset{bipoles/length=2.8cm, bipoles/cuteinductor/coils=3, bipoles/capacitor/height=.36}
\fill[rounded corners=0.5cm, fill=white, draw=black!60, line width=1.5pt] (0,0) rectangle (3.4,3.4);
\draw[color=black!75] (0.45,2.45) -- (0.45,1.0) (2.95,2.45) -- (2.95,1.0);
\draw[color=blue!65!black] (0.45,2.45) to[cute inductor] (2.95,2.45);
\draw[color=red!65!black] (0.45,1.0) to[C] (2.95,1.0);
\end{circuitikz}
\end{document}
"""

# --- rendering -----------------------------------------------------------------------------------

NEEDED = {"pdflatex": "texlive-latex-base", "pdftoppm": "poppler-utils",
          "pdfinfo": "poppler-utils",
          "pdftocairo": "poppler-utils", "convert": "imagemagick"}
NEEDED_TEX = {"circuitikz.sty": "texlive-pictures", "standalone.cls": "texlive-latex-extra"}


def ensure_tools():
    missing = {pkg for tool, pkg in NEEDED.items() if shutil.which(tool) is None}
    for name, pkg in NEEDED_TEX.items():
        found = shutil.which("kpsewhich") and subprocess.run(
            ["kpsewhich", name], capture_output=True, text=True).stdout.strip()
        if not found:
            missing.add(pkg)
    if not missing:
        return
    print("Installing:", " ".join(sorted(missing)))
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"]
                   + sorted(missing), check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def pdflatex(tex, work, name):
    (work / f"{name}.tex").write_text(tex)
    run = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", f"{name}.tex"],
                         cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"pdflatex failed on {name}.tex:\n" + run.stdout[-2000:])
    return work / f"{name}.pdf"


def main():
    ap = argparse.ArgumentParser(description="Render the circuit figures and the program icon.")
    ap.add_argument("modules", nargs="*", type=int,
                    help="module numbers 1 to 26 (default: all and the icon)")
    ap.add_argument("--tex", type=Path, help="also write the generated .tex files here")
    ap.add_argument("--circuits", type=Path,
                    help="the reactonomix-circuits program (default: build it in build/)")
    ap.add_argument("--lang", choices=sorted(LANGUAGES),
                    help="draw the set of this language into figures/LANG/ (no icon)")
    args = ap.parse_args()
    figures = FIGURES
    if args.lang:
        WORDS.update(LANGUAGES[args.lang])
        figures = FIGURES / args.lang
        figures.mkdir(parents=True, exist_ok=True)
    CIRCUITS.update(load_circuits(args.circuits))
    unknown = [n for n in args.modules if n not in CIRCUITS]
    if unknown:
        ap.error(f"no such module: {unknown[0]}")
    numbers = args.modules or sorted(CIRCUITS)
    ensure_tools()
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        reference = long_side(figure_tex(REFERENCE, 1.0, 1.0), work)
        jobs = [(f"module_{n:02d}", even_figure_tex(n, work, reference)) for n in numbers]
        if not args.modules and not args.lang:
            jobs.append(("icon", ICON_TEX))
        for name, tex in jobs:
            if args.tex:
                args.tex.mkdir(parents=True, exist_ok=True)
                (args.tex / f"{name}.tex").write_text(tex)
            pdf = pdflatex(tex, work, name)
            if name == "icon":
                ICON.parent.mkdir(parents=True, exist_ok=True)
                subprocess.run(["pdftocairo", "-png", "-transp", "-singlefile", "-scale-to",
                                str(ICON_SIZE), str(pdf), str(ICON.with_suffix(""))], check=True)
                print(ICON.relative_to(ROOT))
            else:
                out = figures / name
                subprocess.run(["pdftoppm", "-png", "-gray", "-singlefile", "-scale-to",
                                str(LONG_SIDE), str(pdf), str(out)], check=True)
                # Stored as 8-bit grey (pdftoppm writes RGB even so): the drawings are black on
                # white, and a grey PNG decodes in a quarter of the time, on the start path.
                png = str(out.with_suffix(".png"))
                subprocess.run(["convert", png, "-colorspace", "Gray", "-depth", "8",
                                "-define", "png:color-type=0",
                                "-define", "png:exclude-chunks=date,time", png], check=True)
                print(out.with_suffix(".png").relative_to(ROOT))


if __name__ == "__main__":
    main()
