# Generator of the game's sound clips (data/audio/*.wav); standard library only.
"""Writes the game's sound clips to data/audio/<name>.wav (16-bit mono) from sine and noise
envelopes. Deterministic: the same script always writes the same bytes.

The two music clips loop without a click: every sustained tone has a whole number of periods in
the loop, and every melody note starts and dies out inside it, so nothing is faded at the loop
point. The siren may loop too and is built the same way.

Usage: python3 tools/make_sounds.py [output folder]   (default: data/audio beside this script's parent)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((names[pitch] + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, samples, start_seconds=0.0, gain=1.0):
    start = int(round(start_seconds * RATE))
    for i, s in enumerate(samples):
        j = start + i
        if j >= len(buf):
            break
        buf[j] += s * gain


def tone(freq, seconds, attack=0.005, decay=None, release=0.02, shape="sine"):
    """A note with a linear attack, an optional exponential decay and a linear release."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = seconds - t
        if release > 0 and left < release:
            env *= max(0.0, left / release)
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "soft":  # a sine with a little of its octave, rounder than a pure sine
            v = 0.8 * math.sin(phase) + 0.2 * math.sin(2 * phase)
        else:  # "buzz": a few odd and even harmonics, for voices and engines
            v = sum(math.sin(k * phase) / k for k in range(1, 7)) * 0.6
        out.append(v * env)
        phase += TAU * freq / RATE
    return out


def sweep(f0, f1, seconds, attack=0.005, release=0.03, curve=1.0):
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        k = (t / seconds) ** curve
        f = f0 + (f1 - f0) * k
        env = min(1.0, t / attack) if attack > 0 else 1.0
        left = seconds - t
        if left < release:
            env *= max(0.0, left / release)
        out.append(math.sin(phase) * env)
        phase += TAU * f / RATE
    return out


def noise(seconds, rng, decay=None, attack=0.002, smooth=0.0):
    """White noise, optionally low-passed (smooth 0..1) and decaying."""
    n = int(round(seconds * RATE))
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        v = rng.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = seconds - t
        if left < 0.01:
            env *= max(0.0, left / 0.01)
        out.append(last * env)
    return out


def normalise(buf, peak=0.8):
    top = max((abs(s) for s in buf), default=0.0)
    if top == 0:
        return buf
    return [s * peak / top for s in buf]


# ---- music ----------------------------------------------------------------------------------

def loop_freq(freq, loop_samples):
    """The nearest frequency with a whole number of periods in the loop."""
    cycles = max(1, round(freq * loop_samples / RATE))
    return cycles * RATE / loop_samples


def music(loop_seconds, pad_chords, melody, bpm, rng_seed, pad_gain=0.18, melody_gain=0.3):
    n = int(round(loop_seconds * RATE))
    buf = [0.0] * n
    # Sustained pad: chord c sounds around its own share of the loop under a Hann window twice
    # that share wide, so neighbouring windows add up to one. The windows wrap around the loop
    # and every tone has a whole number of periods in it, so the pad repeats exactly.
    chords = len(pad_chords)
    for c, chord in enumerate(pad_chords):
        centre = (c + 0.5) / chords
        weights = []
        for i in range(n):
            d = abs(i / n - centre)
            d = min(d, 1.0 - d) * chords  # circular distance in chord shares
            weights.append(0.5 + 0.5 * math.cos(math.pi * d) if d < 1.0 else 0.0)
        for name in chord:
            f = loop_freq(note(name), n)
            for i in range(n):
                buf[i] += pad_gain * weights[i] * math.sin(TAU * f * i / RATE)
    # A soft bass drone on the loop's root, also a whole number of periods.
    root = loop_freq(note(pad_chords[0][0]) / 2, n)
    for i in range(n):
        buf[i] += 0.12 * math.sin(TAU * root * i / RATE)
    # Melody notes, each starting and dying out inside the loop.
    beat = 60.0 / bpm
    t = 0.0
    rng = random.Random(rng_seed)
    for name, beats in melody:
        length = beats * beat
        if name != "-":
            dur = min(length * 0.95, loop_seconds - t - 0.01)
            if dur > 0.02:
                mix_into(buf, tone(note(name), dur, attack=0.01, decay=0.6, release=0.05,
                                   shape="soft"), t, melody_gain * rng.uniform(0.85, 1.0))
        t += length
    return buf


def bgm():
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    melody = [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1),
              ("A5", 1), ("E5", 1), ("C5", 1), ("E5", 1),
              ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1),
              ("G5", 1), ("D5", 1), ("B4", 1), ("-", 1)]
    return music(8.0, chords, melody, 120, 1)


def reception_bgm():
    chords = [("D4", "F4", "A4"), ("A#3", "D4", "F4"), ("G3", "A#3", "D4"), ("A3", "C#4", "E4")]
    melody = [("A4", 2), ("D5", 1), ("F5", 1), ("E5", 2), ("D5", 2),
              ("D5", 2), ("A#4", 2), ("C#5", 3), ("-", 1)]
    return music(8.0, chords, melody, 120, 2, pad_gain=0.2, melody_gain=0.25)


# ---- effects --------------------------------------------------------------------------------

def ui_button():
    buf = tone(1300, 0.07, attack=0.001, decay=0.02, release=0.01)
    mix_into(buf, tone(2600, 0.04, attack=0.001, decay=0.01, release=0.01), 0, 0.3)
    return buf


def ui_star():
    buf = silence(0.45)
    for k, name in enumerate(["C6", "E6", "G6"]):
        mix_into(buf, tone(note(name), 0.2, attack=0.003, decay=0.08, release=0.03), k * 0.08)
    return buf


def ui_skill():
    buf = sweep(400, 1400, 0.3, curve=0.7)
    buf += silence(0.25)
    mix_into(buf, tone(note("C6"), 0.25, attack=0.005, decay=0.1), 0.22, 0.7)
    return buf


def car_spawn(rng):
    seconds = 0.7
    buf = tone(70, seconds, attack=0.15, release=0.25, shape="buzz")
    mix_into(buf, noise(seconds, rng, attack=0.15, smooth=0.9), 0, 0.5)
    return buf


def siren_wail():
    # f(t) = 900 + 300 sin(2 pi t / 1 s) over 2 s: 1800 whole cycles and a whole wail period,
    # so the clip loops seamlessly.
    seconds = 2.0
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 900 + 300 * math.sin(TAU * t / 1.0)
        out.append(0.8 * math.sin(phase) + 0.15 * math.sin(3 * phase))
        phase += TAU * f / RATE
    return out


def car_intercept(rng):
    buf = noise(0.5, rng, decay=0.12, smooth=0.4)
    mix_into(buf, sweep(180, 50, 0.3, attack=0.002, release=0.1), 0, 0.9)
    return buf


def cash_fly():
    buf = silence(0.6)
    for k in range(3):
        mix_into(buf, tone(1800, 0.25, attack=0.001, decay=0.06), k * 0.11, 0.7)
        mix_into(buf, tone(2700, 0.25, attack=0.001, decay=0.04), k * 0.11, 0.4)
    return buf


def enemy_spawn():
    n = int(round(0.45 * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 500 - 300 * (t / 0.45) + 40 * math.sin(TAU * 12 * t)
        env = min(1.0, t / 0.01) * min(1.0, (0.45 - t) / 0.08)
        out.append(math.sin(phase) * env)
        phase += TAU * f / RATE
    return out


def enemy_disappear(rng):
    buf = noise(0.35, rng, decay=0.08, smooth=0.7)
    mix_into(buf, sweep(900, 250, 0.25), 0, 0.6)
    return buf


def station_unlock():
    buf = silence(1.0)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(buf, tone(note(name), 0.6 - k * 0.05, attack=0.005, decay=0.3, shape="soft"),
                 k * 0.09)
    return buf


def speak(seed):
    """Babble: a buzzing voice with a few syllables, pitch and length per clip."""
    rng = random.Random(100 + seed)
    base = [150, 210, 180, 240][seed % 4]
    buf = []
    for _ in range(rng.randint(3, 5)):
        length = rng.uniform(0.09, 0.16)
        f0 = base * rng.uniform(0.9, 1.15)
        syllable = tone(f0, length, attack=0.015, release=0.04, shape="buzz")
        buf += syllable + silence(rng.uniform(0.02, 0.05))
    return buf


def clips():
    rng = random.Random(7)
    out = {
        "bgm": (bgm(), 0.6),
        "UI_button": (ui_button(), 0.7),
        "UI_star": (ui_star(), 0.7),
        "UI_skill": (ui_skill(), 0.7),
        "Effect_car_spawn": (car_spawn(rng), 0.7),
        "Effect_siren_wail": (siren_wail(), 0.6),
        "Effect_car_intercept": (car_intercept(rng), 0.8),
        "Effect_cash_fly": (cash_fly(), 0.7),
        "Effect_enemy_spawn": (enemy_spawn(), 0.7),
        "Effect_enemy_disappear": (enemy_disappear(rng), 0.7),
        "Effect_station_unlock": (station_unlock(), 0.75),
        "Reception_bgm": (reception_bgm(), 0.6),
    }
    for k in range(4):
        out[f"speak_{k}"] = (speak(k), 0.7)
    return out


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, (samples, peak) in clips().items():
        path = os.path.join(folder, name + ".wav")
        write_wav(path, normalise(samples, peak))
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
