#!/usr/bin/env python3
"""Synthesises the game's sounds (resources/Sounds/*.wav): mono 16-bit WAV files.

Only the standard library. Every sound is built from sine partials, band-limited pulse and triangle waves
and filtered noise, with fixed random seeds, so re-running it leaves the committed files unchanged.
Run it from anywhere:

    python3 tools/make_sounds.py

Loops (the engine, the tyres, the two music tracks) are mixed into a circular buffer and use only
frequencies that repeat within the loop, so they join without a click.

The engine loop idles at 60 Hz; it sounds like an engine from pitch 0.6 (a low idle) to 2.4 (top speed,
144 Hz); above about 3 it turns into a buzz.

To hear a race start as the game's own mixer renders it (three beeps, the start tone, the race music):

    RACER_SAVE_COUNTDOWN=/tmp/countdown.wav build/tests/audio_tests --gtest_filter='GameSounds*'
"""

import math
import os
import random
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sounds")
SFX_RATE = 22050
MUSIC_RATE = 8000  # the music is soft, low and chiptune-like: a low rate keeps the two loops small
TAU = 2.0 * math.pi


def write_wav(name, rate, samples, peak, loop=False):
    """Scales the samples so the loudest reaches `peak` (0..1) and writes 16-bit mono PCM. A one-shot
    fades out over its last 10 ms, so a tail cut short does not click."""
    if not loop:
        fade = min(len(samples), int(0.01 * rate))
        for i in range(fade):
            samples[len(samples) - 1 - i] *= i / fade
    loudest = max(1e-9, max(abs(s) for s in samples))
    scale = peak / loudest
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    data = b"data" + struct.pack("<I", len(frames)) + frames
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(header + fmt + data)


# --- building blocks ---------------------------------------------------------------------------------


def envelope(t, attack, decay):
    """A quick linear rise, then an exponential fall with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def pulse(phase, duty, rate, freq):
    """A band-limited pulse wave (partials below Nyquist only), phase in cycles."""
    top = max(1, min(12, int(rate / 2 / max(freq, 1.0))))
    return sum(
        (2.0 / (k * math.pi)) * math.sin(math.pi * k * duty) * math.cos(TAU * k * (phase - duty / 2))
        for k in range(1, top + 1)
    )


def triangle(phase, rate, freq):
    top = max(1, min(9, int(rate / 2 / max(freq, 1.0))))
    return sum(
        (8.0 / (math.pi * math.pi)) * ((-1) ** ((k - 1) // 2)) * math.sin(TAU * k * phase) / (k * k)
        for k in range(1, top + 1, 2)
    )


def noise(count, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def band_pass(samples, rate, centre, q, circular=False):
    """A two-pole resonator. With `circular` it runs twice round the buffer, so a loop's ends match."""
    w = TAU * centre / rate
    r = max(0.0, 1.0 - w / (2.0 * q))
    a1, a2 = 2.0 * r * math.cos(w), -r * r
    y1 = y2 = 0.0
    out = [0.0] * len(samples)
    for _ in range(2 if circular else 1):
        for i, x in enumerate(samples):
            y = (1.0 - r) * x + a1 * y1 + a2 * y2
            out[i] = y
            y2, y1 = y1, y
    return out


def note_frequency(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def render(duration, rate, voice):
    """voice(t) -> sample, for a one-shot."""
    return [voice(i / rate) for i in range(int(duration * rate))]


# --- sound effects -----------------------------------------------------------------------------------


def engine_loop():
    # Half a second, so every partial sits on a 2 Hz grid and repeats exactly. A 60 Hz firing note with
    # falling harmonics, a 30 Hz half-order for the lope of a four-stroke, and a slight roughness.
    rate, length = SFX_RATE, 0.5
    rng = random.Random(7)
    partials = [(60.0 * k, 1.0 / k ** 0.9, rng.uniform(0, TAU)) for k in range(1, 16)]
    partials += [(30.0, 0.5, 0.3), (90.0, 0.35, 1.1), (150.0, 0.2, 2.0)]

    def voice(t):
        tone = sum(a * math.sin(TAU * f * t + p) for f, a, p in partials)
        lope = 0.8 + 0.2 * math.sin(TAU * 30.0 * t)
        return tone * lope

    write_wav("EngineLoop", rate, render(length, rate, voice), 0.7, loop=True)


def tyre_squeal():
    rate, length = SFX_RATE, 0.5
    count = int(rate * length)
    hiss = band_pass(noise(count, 11), rate, 2600.0, 3.0, circular=True)
    hiss_peak = max(abs(s) for s in hiss)

    def voice(i):
        t = i / rate
        wobble = 0.9 + 0.1 * math.sin(TAU * 6.0 * t)
        squeal = math.sin(TAU * 1100.0 * t + 9.0 * math.sin(TAU * 8.0 * t))
        squeal += 0.5 * math.sin(TAU * 1652.0 * t + 6.0 * math.sin(TAU * 8.0 * t + 1.0))
        return wobble * squeal + 0.6 * hiss[i] / hiss_peak

    write_wav("TyreSqueal", rate, [voice(i) for i in range(count)], 0.6, loop=True)


def beep(freq, duration, brightness):
    def voice(t):
        tone = math.sin(TAU * freq * t) + brightness * math.sin(TAU * 3 * freq * t) / 3.0
        release = min(1.0, (duration - t) / 0.02)  # no click at the end
        return tone * envelope(t, 0.004, duration * 0.6) * release

    return voice


def countdown_beep():
    write_wav("CountdownBeep", SFX_RATE, render(0.2, SFX_RATE, beep(note_frequency("A5"), 0.2, 0.5)), 0.7)


def go_tone():
    # The beep's note an octave up, with its fifth, held longer: the start reads as the end of the count.
    low = beep(note_frequency("A6"), 0.6, 0.4)
    high = beep(note_frequency("E7"), 0.6, 0.2)
    write_wav("GoTone", SFX_RATE, render(0.6, SFX_RATE, lambda t: low(t) + 0.6 * high(t)), 0.8)


def bell(freq, start, decay):
    """A small bell: a sine with two inharmonic partials that die away faster."""

    def voice(t):
        t -= start
        if t < 0:
            return 0.0
        return envelope(t, 0.003, decay) * (
            math.sin(TAU * freq * t)
            + 0.4 * math.sin(TAU * 2.76 * freq * t) * math.exp(-t / (decay * 0.4))
            + 0.2 * math.sin(TAU * 5.4 * freq * t) * math.exp(-t / (decay * 0.2))
        )

    return voice


def checkpoint_chime():
    first, second = bell(note_frequency("E6"), 0.0, 0.25), bell(note_frequency("B6"), 0.09, 0.3)
    write_wav("CheckpointChime", SFX_RATE, render(0.7, SFX_RATE, lambda t: first(t) + second(t)), 0.7)


def speed_trap():
    # A rush of air sweeping up past the car, then a bright ding for the reading.
    rate = SFX_RATE
    whoosh_length = 0.35
    count = int(0.8 * rate)
    air = noise(count, 23)
    out = [0.0] * count
    for part in range(8):  # the sweep in eight short band-pass stretches, cross-faded
        centre = 500.0 * 2.0 ** (part * 0.45)
        band = band_pass(air, rate, centre, 2.5)
        for i in range(int(whoosh_length * rate)):
            t = i / rate
            x = t / whoosh_length * 8.0 - part
            weight = max(0.0, 1.0 - abs(x - 0.5))
            swell = math.sin(math.pi * t / whoosh_length)
            out[i] += band[i] * weight * swell * 6.0
    ding = bell(note_frequency("C7"), 0.28, 0.25)
    for i in range(count):
        out[i] += 0.8 * ding(i / rate)
    write_wav("SpeedTrap", rate, out, 0.7)


def crash_thump(name, seed, low, high):
    rate, length = SFX_RATE, 0.45
    count = int(length * rate)
    grit = band_pass(noise(count, seed), rate, 900.0, 1.2)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / rate
        freq = low + (high - low) * math.exp(-t / 0.06)  # a body blow falls in pitch
        phase += freq / rate
        body = math.sin(TAU * phase) * envelope(t, 0.002, 0.12)
        crunch = grit[i] * envelope(t, 0.001, 0.05) * 3.0
        out.append(body + crunch)
    write_wav(name, rate, out, 0.85)


def button_click():
    rate = SFX_RATE
    tick = band_pass(noise(int(0.04 * rate), 31), rate, 3000.0, 2.0)

    def voice(i):
        t = i / rate
        return (math.sin(TAU * 1800.0 * t) * 0.6 + tick[i] * 4.0) * envelope(t, 0.0005, 0.006)

    write_wav("ButtonClick", rate, [voice(i) for i in range(len(tick))], 0.6)


# --- music -------------------------------------------------------------------------------------------


class Loop:
    """A circular mixing buffer: a note's tail that runs past the end comes round to the start."""

    def __init__(self, seconds, rate):
        self.rate = rate
        self.buffer = [0.0] * int(seconds * rate)

    def add(self, start, duration, freq, wave, gain, decay):
        rate = self.rate
        first = int(start * rate)
        for i in range(int((duration + 0.05) * rate)):
            t = i / rate
            release = max(0.0, min(1.0, (duration + 0.05 - t) / 0.05))
            amp = gain * envelope(t, 0.006, decay) * release
            self.buffer[(first + i) % len(self.buffer)] += amp * wave(freq * t, freq)

    def hat(self, start, gain, seed):
        rate = self.rate
        burst = noise(int(0.04 * rate), seed)
        first = int(start * rate)
        for i, x in enumerate(burst):
            diff = x - (burst[i - 1] if i else 0.0)  # first difference: a thin, high tick
            self.buffer[(first + i) % len(self.buffer)] += gain * diff * math.exp(-i / rate / 0.012)


def square_wave(duty, rate):
    return lambda phase, freq: pulse(phase, duty, rate, freq)


def triangle_wave(rate):
    return lambda phase, freq: triangle(phase, rate, freq)


def chord_notes(root, minor):
    """Root, third and fifth of a triad from a note name."""
    base = note_frequency(root)
    third = 2.0 ** ((3 if minor else 4) / 12.0)
    return [base, base * third, base * 2.0 ** (7 / 12.0)]


def music(name, bpm, chords, melody, drive):
    """Four bars of 4/4, one chord a bar: pulse bass, triangle arpeggio, square lead and hi-hats.
    `drive` plays the bass in eighths with octave jumps (the race) instead of on the beat (the menu)."""
    rate = MUSIC_RATE
    beat = 60.0 / bpm
    song = Loop(16 * beat, rate)
    bass, arp, lead = square_wave(0.5, rate), triangle_wave(rate), square_wave(0.25, rate)
    for bar, (root, minor) in enumerate(chords):
        start = bar * 4 * beat
        notes = chord_notes(root, minor)
        low = notes[0] / 4.0
        steps = 8 if drive else 4
        hat_offset = 0.0 if drive else beat / 2  # the menu's hats fall between the beats
        for s in range(steps):
            freq = low * (2.0 if drive and s % 2 else 1.0)
            song.add(start + s * 4 * beat / steps, 4 * beat / steps * 0.8, freq, bass, 0.35, 0.3)
        for s in range(16):  # sixteenth-note arpeggio up and down the chord
            freq = notes[[0, 1, 2, 1][s % 4]] * (2.0 if s >= 8 else 1.0)
            song.add(start + s * beat / 4, beat / 4 * 0.9, freq, arp, 0.22, 0.08)
        for s in range(steps):
            song.hat(start + s * 4 * beat / steps + hat_offset, 0.15, bar * 8 + s)
    for start_beat, length_beats, note in melody:
        song.add(start_beat * beat, length_beats * beat * 0.9, note_frequency(note), lead, 0.25, 0.5)
    write_wav(name, rate, song.buffer, 0.6, loop=True)


MENU_MELODY = [  # (start beat, beats, note) over C - Am - F - G
    (0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"),
    (4, 1, "A5"), (5, 1, "E5"), (6, 2, "C5"),
    (8, 1, "F5"), (9, 1, "A5"), (10, 1.5, "C6"), (11.5, 0.5, "A5"),
    (12, 1, "G5"), (13, 1, "B5"), (14, 2, "D6"),
]

RACE_MELODY = [  # over Am - F - C - G, in eighths and quarters
    (0, 0.5, "A5"), (0.5, 0.5, "C6"), (1, 0.5, "E6"), (1.5, 0.5, "C6"), (2, 1, "A5"), (3, 1, "E5"),
    (4, 0.5, "F5"), (4.5, 0.5, "A5"), (5, 0.5, "C6"), (5.5, 0.5, "A5"), (6, 1, "F5"), (7, 1, "C6"),
    (8, 0.5, "E5"), (8.5, 0.5, "G5"), (9, 0.5, "C6"), (9.5, 0.5, "E6"), (10, 1, "D6"), (11, 1, "C6"),
    (12, 0.5, "B5"), (12.5, 0.5, "D6"), (13, 0.5, "G6"), (13.5, 0.5, "D6"), (14, 1, "B5"), (15, 1, "G5"),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    engine_loop()
    tyre_squeal()
    countdown_beep()
    go_tone()
    checkpoint_chime()
    speed_trap()
    crash_thump("CrashThump", 41, 45.0, 140.0)
    crash_thump("CrashThumpHeavy", 43, 35.0, 100.0)
    button_click()
    music("MenuMusic", 104, [("C4", False), ("A3", True), ("F3", False), ("G3", False)], MENU_MELODY, False)
    music("RaceMusic", 120, [("A3", True), ("F3", False), ("C4", False), ("G3", False)], RACE_MELODY, True)


if __name__ == "__main__":
    main()
