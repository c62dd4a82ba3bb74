#!/usr/bin/env python3
"""Synthesises the game's sounds (resources/Sounds/*.wav): mono 16-bit WAV files.

Only the standard library. Every sound is built from sine partials, band-limited pulse and triangle waves
and filtered noise, with fixed random seeds, so re-running it leaves the committed files unchanged.
Run it from anywhere:

    python3 tools/make_sounds.py

Loops (the engine, the tyres, the menu music) are mixed into a circular buffer and use only frequencies
that repeat within the loop, so they join without a click. The race music is two songs of a minute and
more, built section by section (see RACE_PIECES), each mixed round its own circular buffer in the same way.

The engine loop idles at 60 Hz; it sounds like an engine from pitch 0.6 (a low idle) to 2.4 (top speed,
144 Hz); above about 3 it turns into a buzz.

To hear a race start as the game's own mixer renders it (three beeps, the start tone, the race music):

    RACER_SAVE_COUNTDOWN=/tmp/countdown.wav build/tests/audio_tests --gtest_filter='GameSounds*'

and a full grid through the start and a minute of racing, with what the output limiter did:

    RACER_SAVE_RACE=/tmp/race.wav build/tests/audio_tests --gtest_filter='*FullGrid*'

With sox (Debian `sox`), `sox FILE -n remix 1 spectrogram -o FILE.png` shows a render's sections and hits.
"""

import math
import os
import random
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sounds")
SFX_RATE = 22050
MENU_MUSIC_RATE = 8000  # the menu loop is soft, low and chiptune-like: a low rate keeps it small
# The race pieces have drums and bright leads, which need the higher rate; a minute and more of mono
# 16-bit at this rate is about 3 MB a piece.
RACE_MUSIC_RATE = 22050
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


def menu_music(bpm, chords, melody):
    """Four bars of 4/4, one chord a bar: pulse bass on the beat, triangle arpeggio, square lead and
    hi-hats between the beats."""
    rate = MENU_MUSIC_RATE
    beat = 60.0 / bpm
    song = Loop(16 * beat, rate)
    bass, arp, lead = square_wave(0.5, rate), triangle_wave(rate), square_wave(0.25, rate)
    for bar, (root, minor) in enumerate(chords):
        start = bar * 4 * beat
        notes = chord_notes(root, minor)
        low = notes[0] / 4.0
        for s in range(4):
            song.add(start + s * beat, beat * 0.8, low, bass, 0.35, 0.3)
        for s in range(16):  # sixteenth-note arpeggio up and down the chord
            freq = notes[[0, 1, 2, 1][s % 4]] * (2.0 if s >= 8 else 1.0)
            song.add(start + s * beat / 4, beat / 4 * 0.9, freq, arp, 0.22, 0.08)
        for s in range(4):
            song.hat(start + s * beat + beat / 2, 0.15, bar * 8 + s)
    for start_beat, length_beats, note in melody:
        song.add(start_beat * beat, length_beats * beat * 0.9, note_frequency(note), lead, 0.25, 0.5)
    write_wav("MenuMusic", rate, song.buffer, 0.6, loop=True)


MENU_MELODY = [  # (start beat, beats, note) over C - Am - F - G
    (0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"),
    (4, 1, "A5"), (5, 1, "E5"), (6, 2, "C5"),
    (8, 1, "F5"), (9, 1, "A5"), (10, 1.5, "C6"), (11.5, 0.5, "A5"),
    (12, 1, "G5"), (13, 1, "B5"), (14, 2, "D6"),
]

# --- race music --------------------------------------------------------------------------------------
#
# Each race piece is a song of sections (intro, verse, chorus, break, ...), each section a run of bars
# with its chords, its melody and its own way of playing bass, drums, arpeggio and pad. The whole song is
# mixed into one circular buffer, so the tails of the last bar ring on into the first and the piece
# loops without a seam; its last chord leads back to its first.
#
# Instruments read one cycle from a band-limited wavetable (only partials under the Nyquist frequency),
# and notes and drum hits that repeat are rendered once and added again, which keeps a minute of music
# quick to build with the standard library alone.

TABLE_SIZE = 4096
_tables = {}
_rendered = {}


def wavetable(kind, partials):
    """One cycle of a saw, a pulse (duty in the kind, e.g. 'pulse25') or a triangle from `partials`."""
    key = (kind, partials)
    if key not in _tables:
        def cycle(x):
            if kind == "saw":
                return sum(math.sin(TAU * k * x) / k for k in range(1, partials + 1)) * 0.6
            if kind == "triangle":
                return triangle(x, 2 * partials * 1000.0, 1000.0)
            duty = int(kind[5:]) / 100.0
            return pulse(x, duty, 2 * partials * 1000.0, 1000.0)

        _tables[key] = [cycle(i / TABLE_SIZE) for i in range(TABLE_SIZE)]
    return _tables[key]


def tone(kind, freq, seconds, attack, decay, sustain, vibrato=0.0):
    """A note: a quick rise, a fall towards `sustain` with time constant `decay`, a short release."""
    key = (kind, round(freq, 3), round(seconds, 4), attack, decay, sustain, vibrato)
    if key in _rendered:
        return _rendered[key]
    rate = RACE_MUSIC_RATE
    table = wavetable(kind, max(1, min(16, int(rate / 2 / freq))))
    release = 0.03
    count = int((seconds + release) * rate)
    out = [0.0] * count
    phase = 0.0
    for i in range(count):
        t = i / rate
        amp = t / attack if t < attack else sustain + (1.0 - sustain) * math.exp(-(t - attack) / decay)
        if t > seconds:
            amp *= max(0.0, 1.0 - (t - seconds) / release)
        wobble = 1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.25)
        phase += freq * wobble / rate
        out[i] = amp * table[int(phase * TABLE_SIZE) % TABLE_SIZE]
    _rendered[key] = out
    return out


def kick():
    rate = RACE_MUSIC_RATE
    out, phase = [], 0.0
    for i in range(int(0.3 * rate)):
        t = i / rate
        phase += (55.0 + 110.0 * math.exp(-t / 0.03)) / rate  # the beater's thud falls to the drum's note
        out.append(math.sin(TAU * phase) * envelope(t, 0.001, 0.12))
    return out


def snare(seed):
    rate = RACE_MUSIC_RATE
    rattle = noise(int(0.22 * rate), seed)
    out = []
    for i, x in enumerate(rattle):
        t = i / rate
        diff = x - (rattle[i - 1] if i else 0.0)
        body = math.sin(TAU * 185.0 * t) * envelope(t, 0.001, 0.04)
        out.append(0.6 * body + 0.5 * diff * envelope(t, 0.001, 0.07))
    return out


def cymbal(seconds, decay, seed):
    rate = RACE_MUSIC_RATE
    hiss = noise(int(seconds * rate), seed)
    return [(x - (hiss[i - 1] if i else 0.0)) * envelope(i / rate, 0.001, decay) for i, x in enumerate(hiss)]


def riser(seconds, seed):
    """Noise swelling over the last bar of a break, brightening as it grows."""
    rate = RACE_MUSIC_RATE
    hiss = noise(int(seconds * rate), seed)
    out, low = [], 0.0
    for i, x in enumerate(hiss):
        share = i / len(hiss)
        low += (x - low) * (0.05 + 0.9 * share)  # a one-pole filter opening up
        out.append(low * share * share)
    return out


class Song:
    """A circular mix of stems, placed by beat."""

    def __init__(self, bpm, bars):
        self.rate = RACE_MUSIC_RATE
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * self.rate))
        self.stems = {}

    def add(self, stem, beat, samples, gain):
        buffer = self.stems.setdefault(stem, [0.0] * self.length)
        first = int(round(beat * self.beat * self.rate)) % self.length
        done = 0
        while done < len(samples):
            count = min(len(samples) - done, self.length - first)
            chunk = samples[done:done + count]
            buffer[first:first + count] = [b + gain * x for b, x in zip(buffer[first:first + count], chunk)]
            done += count
            first = 0

    def note(self, stem, beat, beats, freq, kind, gain, attack=0.005, decay=0.2, sustain=0.3, vibrato=0.0):
        self.add(stem, beat, tone(kind, freq, beats * self.beat, attack, decay, sustain, vibrato), gain)

    def echo(self, stem, delay_beats, taps):
        """Repeats of a stem `delay_beats` apart at the `taps` gains, wrapping round the loop."""
        dry = self.stems[stem]
        delay = int(round(delay_beats * self.beat * self.rate))
        wet = list(dry)
        for k, gain in enumerate(taps, start=1):
            shift = (k * delay) % self.length
            delayed = dry[-shift:] + dry[:-shift]
            wet = [w + gain * d for w, d in zip(wet, delayed)]
        self.stems[stem] = wet

    def mixdown(self, levels):
        out = [0.0] * self.length
        for stem, gain in levels.items():
            if stem in self.stems:
                out = [o + gain * x for o, x in zip(out, self.stems[stem])]
        return out


def parse_chord(name):
    """'Am' -> (A, minor), 'F#' -> (F#, major); the root in octave 3."""
    minor = name.endswith("m")
    return chord_notes(name.rstrip("m") + "3", minor)


def parse_line(line):
    """A melody as 'A5:1 C6:.5 r:.5 ...' (note or rest, then beats; bars may be split with '|') into
    (start beat, beats, note) from the phrase's start."""
    at, notes = 0.0, []
    for word in line.replace("|", " ").split():
        name, beats = word.split(":")
        if name != "r":
            notes.append((at, float(beats), name))
        at += float(beats)
    return notes, at


# How each section plays. Bass: 'hold' whole bars, 'roots' on the beat, 'drive' octave eighths, 'push'
# octave eighths with the fifth on the third beat. Drums: 'none', 'intro' (hats, kick from halfway),
# 'verse' (backbeat), 'chorus' (four on the floor, sixteenth hats, a crash on its first bar), 'break' (half
# time, a snare roll and a riser in its last bar).
STYLES = {
    "intro": dict(bass="roots", drums="intro", arp=0.7, pad=0.8, lead=1.0),
    "verse": dict(bass="drive", drums="verse", arp=1.0, pad=0.0, lead=1.0),
    "chorus": dict(bass="push", drums="chorus", arp=0.6, pad=1.0, lead=1.0),
    "break": dict(bass="hold", drums="break", arp=1.0, pad=1.0, lead=0.8),
}


def play_bass(song, style, bar_start, root):
    low = root / 2.0  # the chord's root an octave down, in octave 2
    if style == "hold":
        song.note("bass", bar_start, 3.8, low, "saw", 0.5, decay=1.2, sustain=0.6)
    elif style == "roots":
        for b in range(4):
            song.note("bass", bar_start + b, 0.8, low, "pulse50", 0.5, decay=0.25)
    else:
        fifth = low * 2.0 ** (7 / 12.0)
        for e in range(8):
            freq = fifth if style == "push" and e in (4, 5) else low
            song.note("bass", bar_start + e / 2, 0.42, freq * (2.0 if e % 2 else 1.0), "pulse50", 0.5, decay=0.12)


def play_drums(song, style, bar_start, bar, bars, drums):
    last = bar == bars - 1
    if style == "intro":
        for e in range(8):
            song.add("drums", bar_start + e / 2, drums["hat"], 0.25 if e % 2 else 0.15)
        if bar >= bars // 2:
            for b in (0, 2):
                song.add("drums", bar_start + b, drums["kick"], 0.9)
        if last:
            for e in range(4):
                song.add("drums", bar_start + 2 + e / 2, drums["snare"], 0.3 + 0.1 * e)
        return
    if style == "break":
        if bar >= bars // 2:
            song.add("drums", bar_start, drums["kick"], 0.8)
        song.add("drums", bar_start + 2, drums["snare"], 0.5)
        for b in range(4):
            song.add("drums", bar_start + b + 0.5, drums["hat"], 0.2)
        if last:
            for s in range(16):
                song.add("drums", bar_start + s / 4, drums["snare"], 0.1 + 0.04 * s)
            song.add("drums", bar_start, drums["riser"], 0.5)
        return
    if style == "chorus" and bar == 0:
        song.add("drums", bar_start, drums["crash"], 0.5)
    kicks = (0, 1, 2, 3) if style == "chorus" else (0, 1.5, 2)
    for b in kicks:
        song.add("drums", bar_start + b, drums["kick"], 1.0)
    if last and bar % 8 == 7:  # eighths on the snare into the next section
        song.add("drums", bar_start + 1, drums["snare"], 0.7)
        for e in range(4):
            song.add("drums", bar_start + 2 + e / 2, drums["snare"], 0.3 + 0.08 * e)
    else:
        for b in (1, 3):
            song.add("drums", bar_start + b, drums["snare"], 0.7)
    hats = 16 if style == "chorus" else 8
    for h in range(hats):
        accent = (h % (hats // 4)) == (hats // 8)
        song.add("drums", bar_start + 4 * h / hats, drums["hat"], 0.3 if accent else 0.16)
    if style == "chorus":
        for b in range(4):
            song.add("drums", bar_start + b + 0.5, drums["open"], 0.18)


def play_arp(song, bar_start, notes, gain, pattern):
    for s in range(16):
        freq = notes[pattern[s % len(pattern)]] * (2.0 if (s // 4) % 2 else 1.0) * 2.0
        song.note("arp", bar_start + s / 4, 0.22, freq, "triangle", gain, decay=0.06, sustain=0.0)


def play_pad(song, bar_start, notes, gain):
    for freq in notes:
        for detune in (0.997, 1.003):  # two voices a little apart, for width
            song.note("pad", bar_start, 3.9, freq * 2.0 * detune, "saw", gain, attack=0.25, decay=2.0,
                      sustain=0.7)


def race_music(piece):
    """One race piece from its sections; see RACE_PIECES."""
    bars = sum(len(chords) for _, chords, _ in piece["sections"])
    song = Song(piece["bpm"], bars)
    drums = {"kick": kick(), "snare": snare(51), "hat": cymbal(0.05, 0.012, 53),
             "open": cymbal(0.2, 0.06, 57), "crash": cymbal(1.6, 0.5, 59), "riser": None}
    drums["riser"] = riser(4 * song.beat, 61)
    bar_start = 0.0
    for kind, chords, melody in piece["sections"]:
        style = STYLES[kind]
        for bar, chord in enumerate(chords):
            notes = parse_chord(chord)
            play_bass(song, style["bass"], bar_start + 4 * bar, notes[0])
            play_drums(song, style["drums"], bar_start + 4 * bar, bar, len(chords), drums)
            if style["arp"]:
                play_arp(song, bar_start + 4 * bar, notes, 0.16 * style["arp"], piece["arp"])
            if style["pad"]:
                play_pad(song, bar_start + 4 * bar, notes, 0.045 * style["pad"])
        lead, beats = parse_line(melody)
        assert beats <= 4 * len(chords), (piece["name"], kind)
        for at, length, name in lead:
            song.note("lead", bar_start + at, length * 0.92, note_frequency(name), piece["lead"],
                      0.22 * style["lead"], decay=0.35, sustain=0.55, vibrato=0.004)
        bar_start += 4 * len(chords)
    song.echo("lead", 0.75, (0.3, 0.12))  # a dotted-eighth echo, in time with the beat
    # The lead on top, the drums kept from burying it (their low kick carries a lot of energy).
    mix = song.mixdown({"bass": 0.8, "drums": 0.45, "arp": 1.0, "pad": 1.2, "lead": 1.4})
    write_wav(piece["name"], RACE_MUSIC_RATE, mix, 0.6, loop=True)


# Two pieces, played in turn from race to race. Melodies are written bar by bar ('|'), in beats.
RACE_PIECES = [
    {
        # A minor, driving: the verse climbs and the chorus answers higher; the last chorus ends on E,
        # which leads back into the A of the intro.
        "name": "RaceMusicHarbourRun",
        "bpm": 132,
        "lead": "pulse25",
        "arp": [0, 1, 2, 1],
        "sections": [
            ("intro", ["Am", "Am", "F", "G"], "r:12 E5:1 G5:1 B5:1 D6:1"),
            ("verse", ["Am", "F", "C", "G", "Am", "F", "G", "E"],
             "A4:1 C5:.5 E5:.5 A5:1 G5:.5 E5:.5 | F5:1.5 E5:.5 C5:1 A4:1 | E5:1 G5:.5 E5:.5 C5:1 E5:1 |"
             " D5:1.5 B4:.5 G4:2 | A4:1 C5:.5 E5:.5 A5:1 B5:.5 C6:.5 | A5:1.5 G5:.5 F5:1 A5:1 |"
             " G5:1 F5:.5 E5:.5 D5:1 B4:1 | G#4:1 B4:1 E5:2"),
            ("chorus", ["F", "G", "C", "Am", "F", "G", "Am", "Am"],
             "C6:1.5 A5:.5 F5:1 A5:1 | D6:1.5 B5:.5 G5:1 B5:1 | E6:1 D6:.5 C6:.5 G5:1 E5:1 |"
             " A5:2 C6:1 E6:1 | F6:1.5 E6:.5 C6:1 A5:1 | D6:1 E6:.5 D6:.5 B5:1 G5:1 |"
             " C6:1 B5:.5 A5:.5 E5:1 A5:1 | A5:4"),
            ("break", ["Dm", "Am", "Dm", "E"], "r:4 A5:2 E5:2 | r:4 | B5:2 G#5:2"),
            ("verse", ["Am", "F", "C", "G", "Am", "F", "G", "E"],
             "E5:.5 A5:.5 C6:1 B5:.5 A5:.5 E5:1 | F5:.5 A5:.5 C6:1 A5:1 F5:1 | G5:.5 C6:.5 E6:1 D6:1 C6:1 |"
             " B5:1.5 G5:.5 D5:2 | E5:.5 A5:.5 C6:1 D6:.5 E6:.5 C6:1 | A5:1.5 C6:.5 F6:1 E6:1 |"
             " D6:1 C6:.5 B5:.5 G5:1 D6:1 | B5:1 G#5:1 E5:2"),
            ("chorus", ["F", "G", "C", "Am", "F", "G", "Am", "E"],
             "C6:1.5 A5:.5 F5:1 A5:1 | D6:1.5 B5:.5 G5:1 B5:1 | E6:1 D6:.5 C6:.5 G5:1 E5:1 |"
             " A5:2 C6:1 E6:1 | F6:1.5 E6:.5 C6:1 A5:1 | D6:1 E6:.5 D6:.5 B5:1 G5:1 |"
             " C6:1 B5:.5 A5:.5 E5:1 A5:1 | B5:1 G#5:1 E5:2"),
        ],
    },
    {
        # D major, brighter and quicker, with a pad-led break in B minor; the last chorus ends on A, which
        # leads back into the D of the intro.
        "name": "RaceMusicCanyonDrive",
        "bpm": 144,
        "lead": "pulse12",
        "arp": [0, 2, 1, 2],
        "sections": [
            ("intro", ["D", "G", "D", "A"], "r:8 D5:1 F#5:1 A5:1 D6:1 | C#6:1 A5:1 E5:1 A5:1"),
            ("verse", ["D", "A", "Bm", "G", "D", "A", "G", "A"],
             "F#5:.5 A5:.5 D6:1 A5:.5 F#5:.5 D5:1 | E5:.5 A5:.5 C#6:1 E6:1 C#6:1 |"
             " D6:.5 B5:.5 F#5:1 B5:1 D6:1 | B5:1.5 A5:.5 G5:1 D5:1 | F#5:.5 A5:.5 D6:1 E6:.5 F#6:.5 E6:1 |"
             " C#6:1.5 A5:.5 E5:1 A5:1 | B5:1 G5:.5 B5:.5 D6:1 B5:1 | A5:1 C#6:1 E6:2"),
            ("chorus", ["G", "A", "D", "Bm", "G", "A", "D", "D"],
             "D6:2 B5:1 G5:1 | E6:2 C#6:1 A5:1 | F#6:1.5 E6:.5 D6:1 A5:1 | B5:1 D6:1 F#6:2 |"
             " G6:1.5 F#6:.5 E6:1 D6:1 | C#6:1 E6:1 A6:2 | F#6:1 E6:.5 D6:.5 A5:1 F#5:1 | D6:4"),
            ("break", ["Bm", "G", "Em", "A"], "F#5:3 D5:1 | G5:3 B5:1 | E5:2 G5:2 | r:4"),
            ("chorus", ["G", "A", "D", "Bm", "G", "A", "D", "D"],
             "D6:2 B5:1 G5:1 | E6:2 C#6:1 A5:1 | F#6:1.5 E6:.5 D6:1 A5:1 | B5:1 D6:1 F#6:2 |"
             " G6:1.5 F#6:.5 E6:1 D6:1 | C#6:1 E6:1 A6:2 | F#6:1 E6:.5 D6:.5 A5:1 F#5:1 | D6:4"),
            ("verse", ["D", "A", "Bm", "G", "D", "A", "G", "A"],
             "A5:.5 F#5:.5 D5:1 F#5:.5 A5:.5 D6:1 | C#6:.5 A5:.5 E5:1 A5:1 C#6:1 |"
             " B5:.5 D6:.5 F#6:1 D6:1 B5:1 | G5:1.5 A5:.5 B5:1 D6:1 | A5:.5 F#5:.5 D5:1 E5:.5 F#5:.5 A5:1 |"
             " E6:1.5 C#6:.5 A5:1 E5:1 | G5:1 B5:.5 D6:.5 G6:1 D6:1 | E6:1 C#6:1 A5:2"),
        ],
    },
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
    menu_music(104, [("C4", False), ("A3", True), ("F3", False), ("G3", False)], MENU_MELODY)
    for piece in RACE_PIECES:
        race_music(piece)


if __name__ == "__main__":
    main()
