#!/usr/bin/env python3
"""Writes the sample driver files of docs/examples/ from simple models (no measurement, no
maker's data): run it from anywhere; it rewrites the four files byte for byte.

  woofer-6ohm.zma   voice coil: Re = 6 ohm, Le = 0.8 mH
  tweeter-6ohm.zma  Thiele-Small: Re = 6 ohm, Le = 0.05 mH, fs = 800 Hz, Qms = 2, Qes = 1.2
  woofer.frd        87 dB, a 2nd-order high-pass at fs = 45 Hz (Q = 0.7) and a 1st-order
                    roll-off above 2.5 kHz
  tweeter.frd       90 dB (3 dB more sensitive), a 2nd-order high-pass at fs = 800 Hz with its
                    Qts = Qms*Qes/(Qms + Qes) = 0.75, and a 1st-order roll-off above 25 kHz

Every file runs from 10 Hz to 40.96 kHz, 48 points per octave. Phases are the models' own
(minimum-phase) and written wrapped to -180 ... 180 degrees, as measuring programs write them.
"""
import cmath
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "docs", "examples")

F_LOW, OCTAVES, PER_OCTAVE = 10.0, 12, 48


def frequencies():
    return [F_LOW * 2 ** (k / PER_OCTAVE) for k in range(OCTAVES * PER_OCTAVE + 1)]


def voice_coil(f, re, le):
    return re + 1j * 2 * math.pi * f * le


def thiele_small(f, re, le, fs, qms, qes):
    # Re + jwLe + Res / (1 + jQms(f/fs - fs/f)), Res = Re*Qms/Qes
    res = re * qms / qes
    return voice_coil(f, re, le) + res / (1 + 1j * qms * (f / fs - fs / f))


def high_pass2(f, fc, q):
    s = 1j * f / fc
    return s * s / (s * s + s / q + 1)


def low_pass1(f, fc):
    return 1 / (1 + 1j * f / fc)


def wrapped_degrees(z):
    return math.degrees(cmath.phase(z))


def write(name, header, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        for line in header:
            out.write("* " + line + "\n")
        for row in rows:
            out.write(row + "\n")
    print("wrote", os.path.normpath(path))


def impedance_rows(model):
    return ["%.4f\t%.6f\t%.4f" % (f, abs(model(f)), wrapped_degrees(model(f))) for f in frequencies()]


def response_rows(model):
    return [
        "%.4f\t%.4f\t%.4f" % (f, 20 * math.log10(abs(model(f))), wrapped_degrees(model(f)))
        for f in frequencies()
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    made = "Reactonomix sample driver, made from a model by tools/make-driver-samples.py"
    write(
        "woofer-6ohm.zma",
        [made, "voice coil: Re = 6 ohm, Le = 0.8 mH", "frequency [Hz]  |Z| [ohm]  phase [deg]"],
        impedance_rows(lambda f: voice_coil(f, 6.0, 0.8e-3)),
    )
    write(
        "tweeter-6ohm.zma",
        [
            made,
            "Thiele-Small: Re = 6 ohm, Le = 0.05 mH, fs = 800 Hz, Qms = 2, Qes = 1.2",
            "frequency [Hz]  |Z| [ohm]  phase [deg]",
        ],
        impedance_rows(lambda f: thiele_small(f, 6.0, 0.05e-3, 800.0, 2.0, 1.2)),
    )
    woofer_level = 10 ** (87 / 20)
    write(
        "woofer.frd",
        [
            made,
            "87 dB, 2nd-order high-pass at 45 Hz (Q = 0.7), 1st-order roll-off above 2.5 kHz",
            "frequency [Hz]  SPL [dB]  phase [deg]",
        ],
        response_rows(lambda f: woofer_level * high_pass2(f, 45.0, 0.7) * low_pass1(f, 2500.0)),
    )
    qts = 2.0 * 1.2 / (2.0 + 1.2)
    tweeter_level = 10 ** (90 / 20)
    write(
        "tweeter.frd",
        [
            made,
            "90 dB, 2nd-order high-pass at 800 Hz (Q = 0.75), 1st-order roll-off above 25 kHz",
            "frequency [Hz]  SPL [dB]  phase [deg]",
        ],
        response_rows(lambda f: tweeter_level * high_pass2(f, 800.0, qts) * low_pass1(f, 25000.0)),
    )


if __name__ == "__main__":
    main()
