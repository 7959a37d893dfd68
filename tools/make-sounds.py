#!/usr/bin/env python3
"""Writes the program's six short sounds to resources/sounds/ (22,050 Hz, 16-bit mono PCM).

The sounds are synthesised, so they can be made again at any time and stay the same byte for byte:
  uto     a dull low two-syllable buzz (a wrong answer)
  ding    a bell stroke
  pubo    a two-tone "pu-bo"
  tick    a very short click
  chime   three rising bell notes
  camera  a shutter click of filtered noise

Run from anywhere: python3 tools/make-sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(n, attack, release):
    """Linear attack and release, in samples, over n samples."""
    env = []
    for i in range(n):
        a = min(1.0, i / attack) if attack else 1.0
        r = min(1.0, (n - 1 - i) / release) if release else 1.0
        env.append(min(a, r))
    return env


def buzz(freq, seconds, level):
    """A low buzz: the first odd harmonics of a square wave, slightly detuned for roughness."""
    n = int(round(seconds * RATE))
    env = envelope(n, int(0.008 * RATE), int(0.04 * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k, amp in ((1, 1.0), (3, 0.33), (5, 0.18), (7, 0.09)):
            v += amp * math.sin(2 * math.pi * freq * k * t)
            v += 0.5 * amp * math.sin(2 * math.pi * (freq * 1.03) * k * t)
        out.append(level * env[i] * v / 2.3)
    return out


def bell(freq, seconds, level, decay):
    """A struck bell: a few inharmonic partials, each dying away exponentially."""
    n = int(round(seconds * RATE))
    partials = ((1.0, 1.0, 1.0), (2.0, 0.45, 1.6), (2.76, 0.3, 2.2), (5.4, 0.12, 3.5))
    attack = int(0.002 * RATE)
    tail = int(0.02 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for ratio, amp, speed in partials:
            v += amp * math.exp(-t * decay * speed) * math.sin(2 * math.pi * freq * ratio * t)
        a = min(1.0, i / attack) if attack else 1.0
        r = min(1.0, (n - 1 - i) / tail)
        out.append(level * a * r * v / 1.87)
    return out


def tone(freq, seconds, level):
    """A round tone: a sine with a little of its octave, soft at both ends."""
    n = int(round(seconds * RATE))
    env = envelope(n, int(0.01 * RATE), int(0.05 * RATE))
    return [level * env[i] * (math.sin(2 * math.pi * freq * i / RATE) + 0.25 * math.sin(4 * math.pi * freq * i / RATE)) / 1.25
            for i in range(n)]


def mix(base, part, at):
    start = int(round(at * RATE))
    need = start + len(part)
    if len(base) < need:
        base.extend([0.0] * (need - len(base)))
    for i, v in enumerate(part):
        base[start + i] += v
    return base


class Noise:
    """A fixed linear congruential generator, so the noise is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def shutter_burst(noise, seconds, level, cutoff, decay):
    n = int(round(seconds * RATE))
    alpha = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    low = 0.0
    out = []
    for i in range(n):
        low += alpha * (noise.next() - low)
        out.append(level * math.exp(-i / RATE * decay) * low)
    return out


def uto():
    return buzz(150.0, 0.17, 0.55) + silence(0.03) + buzz(110.0, 0.28, 0.6)


def ding():
    return bell(1319.0, 0.9, 0.6, 4.5)


def pubo():
    return tone(784.0, 0.16, 0.55) + silence(0.02) + tone(523.0, 0.27, 0.55)


def tick():
    n = int(math.ceil(0.05 * RATE))
    return [0.6 * math.exp(-i / RATE * 180.0) * math.sin(2 * math.pi * 2800.0 * i / RATE) for i in range(n)]


def chime():
    out = silence(1.0)
    for k, f in enumerate((1047.0, 1319.0, 1568.0)):
        mix(out, bell(f, 1.0 - 0.25 * k, 0.4, 5.0), 0.25 * k)
    return out[: int(RATE * 1.0)]


def camera():
    noise = Noise(20240601)
    out = shutter_burst(noise, 0.08, 1.6, 3500.0, 60.0)
    mix(out, shutter_burst(noise, 0.1, 1.2, 2200.0, 45.0), 0.13)
    return out[: int(RATE * 0.25)] + silence(max(0.0, 0.25 - len(out) / RATE))


def write(name, samples):
    peak = max(abs(v) for v in samples)
    scale = 0.7 / peak if peak > 0.7 else 1.0  # never louder than -3 dB
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * scale * 32767))))) for v in samples)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print("%-7s %5d ms %6d bytes" % (name, len(samples) * 1000 // RATE, os.path.getsize(path)))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("uto", uto), ("ding", ding), ("pubo", pubo), ("tick", tick), ("chime", chime), ("camera", camera)):
        write(name, make())


if __name__ == "__main__":
    main()
