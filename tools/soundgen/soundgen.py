#!/usr/bin/env python3
"""Generates every sound the client plays, from code, into assets/sounds/.

    python3 tools/soundgen/soundgen.py [--out assets/sounds] [--only music,effects,voices,chat]

Music and effects are synthesised here (standard library only). The voice phrases are spoken
by espeak-ng's Mandarin voice and then trimmed, resampled to 16 kHz, levelled and faded here.
The output is the same bytes on every run. See README.md beside this file.
"""

import argparse
import io
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_OUT = os.path.join(REPO, "assets", "sounds")
PHRASES_FILE = os.path.join(HERE, "phrases.txt")

RATE = 22050        # music and effects
VOICE_RATE = 16000  # voice phrases

# The tune: 90 beats a minute is exactly 14700 samples a beat at 22050 Hz, so a loop of whole
# beats is a whole number of samples and the beat grid never drifts when the tune repeats.
TEMPO = 90
BEAT = RATE * 60 // TEMPO
assert BEAT * TEMPO == RATE * 60
TUNE_BEATS = 16

TWO_PI = 2.0 * math.pi


# --------------------------------------------------------------------------------------------
# Samples and files


def db(value):
    return 10.0 ** (value / 20.0)


def silence(seconds, rate=RATE):
    return [0.0] * int(round(seconds * rate))


def mix_into(dest, src, at, gain=1.0, wrap=False):
    """Adds src into dest starting at sample `at`; with wrap, what runs past the end comes
    in again at the start (used for the tune, so a tail crossing the loop point is kept)."""
    n = len(dest)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain


def fade_ends(samples, fade_in, fade_out, rate):
    """Raised-cosine fades, so a sound never starts or stops on a step (a click)."""
    n_in = min(len(samples), int(fade_in * rate))
    n_out = min(len(samples), int(fade_out * rate))
    for i in range(n_in):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        samples[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return samples


def normalise(samples, peak_dbfs):
    peak = max((abs(v) for v in samples), default=0.0)
    if peak == 0.0:
        return samples
    scale = db(peak_dbfs) / peak
    return [v * scale for v in samples]


def to_pcm16(samples):
    out = bytearray()
    for v in samples:
        q = int(round(v * 32767.0))
        out += struct.pack("<h", max(-32767, min(32767, q)))
    return bytes(out)


def write_wav(path, samples, rate, peak_dbfs, fade_in=0.004, fade_out=0.01):
    """Levels the sound to the given peak (always below -1 dBFS), fades both ends and writes
    16-bit mono PCM."""
    assert peak_dbfs <= -1.5, "leave headroom: peaks stay below -1 dBFS"
    samples = normalise(list(samples), peak_dbfs)
    fade_ends(samples, fade_in, fade_out, rate)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(samples))


def read_wav(data):
    with wave.open(io.BytesIO(data), "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError("expected 16-bit mono")
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    count = len(raw) // 2
    return [v / 32768.0 for v in struct.unpack("<%dh" % count, raw[: count * 2])], rate


class Noise:
    """A small xorshift generator: the same noise on every machine and every run."""

    def __init__(self, seed):
        # 32 bits of state; a state of zero would stay zero for ever, so seed 0 starts at 1.
        self.state = (seed & 0xFFFFFFFF) or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0  # -1 .. 1

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() + 1.0) / 2.0


def biquad_bandpass(samples, centre, q, rate=RATE):
    """A two-pole band-pass (constant peak gain), to colour noise bursts."""
    w0 = TWO_PI * centre / rate
    alpha = math.sin(w0) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def one_pole_lowpass(samples, cutoff, rate=RATE):
    k = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    y = 0.0
    out = []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def mode(freq, tau, seconds, amp=1.0, rate=RATE, glide=0.0, phase=0.0):
    """One decaying sine partial: the building block of every struck sound here. `glide`
    bends the pitch down by that fraction over the first 30 ms, as a struck body does. The
    last 15 ms are faded, so a partial cut short never ends on a step."""
    n = int(seconds * rate)
    tail = min(n, int(0.015 * rate))
    out = []
    ph = phase
    for i in range(n):
        t = i / rate
        f = freq * (1.0 + glide * math.exp(-t / 0.03))
        ph += TWO_PI * f / rate
        env = math.exp(-t / tau)
        if i >= n - tail:
            env *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / tail)
        out.append(amp * env * math.sin(ph))
    return out


def noise_burst(noise, seconds, tau, rate=RATE):
    n = int(seconds * rate)
    return [noise.next() * math.exp(-(i / rate) / tau) for i in range(n)]


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


# --------------------------------------------------------------------------------------------
# The background tune


def note_freq(name):
    """'A4' -> 440 Hz, equal temperament."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2.0 ** ((steps[name[0]] + 12 * (int(name[1:]) - 4)) / 12.0)


def pluck(freq, seconds, release=0.25):
    """The melody voice: a soft struck string, its upper partials dying faster than the
    fundamental; held for `seconds`, then let go over `release`."""
    n = int((seconds + release) * RATE)
    hold = int(seconds * RATE)
    partials = [(h, 1.0 / h ** 1.6, 0.9 / (1.0 + 0.9 * (h - 1))) for h in range(1, 6)
                if freq * h < RATE * 0.4]
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for h, amp, tau in partials:
            v += amp * math.exp(-t / tau) * math.sin(TWO_PI * freq * h * t)
        env = min(1.0, t / 0.006)
        if i > hold:
            env *= 0.5 + 0.5 * math.cos(math.pi * (i - hold) / (n - hold))
        out.append(v * env)
    return out


def pad(freqs, seconds, attack=0.45, release=0.5):
    """The chord voice: slightly detuned sines with a slow swell, soft and round."""
    n = int((seconds + release) * RATE)
    hold = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for f in freqs:
            v += math.sin(TWO_PI * f * 0.9985 * t) + math.sin(TWO_PI * f * 1.0015 * t)
            v += 0.25 * math.sin(TWO_PI * f * 2.0 * t)
        if t < attack:
            env = 0.5 - 0.5 * math.cos(math.pi * t / attack)
        else:
            env = 1.0
        if i > hold:
            env *= 0.5 + 0.5 * math.cos(math.pi * (i - hold) / (n - hold))
        out.append(v * env / len(freqs))
    return out


def bass(freq, seconds):
    n = int((seconds + 0.2) * RATE)
    hold = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(TWO_PI * freq * t) + 0.3 * math.sin(TWO_PI * 2 * freq * t)
        env = min(1.0, t / 0.01) * math.exp(-t / 0.9)
        if i > hold:
            env *= 0.5 + 0.5 * math.cos(math.pi * (i - hold) / (n - hold))
        out.append(v * env)
    return out


# C major pentatonic (C D E G A) over C - Am - F - G. Beats from the start of the loop.
MELODY = [
    ("E5", 0, 1), ("G5", 1, 0.5), ("A5", 1.5, 0.5), ("G5", 2, 1), ("E5", 3, 1),
    ("D5", 4, 0.5), ("E5", 4.5, 0.5), ("C5", 5, 1), ("A4", 6, 1), ("C5", 7, 1),
    ("A4", 8, 0.5), ("C5", 8.5, 0.5), ("D5", 9, 1), ("C5", 10, 0.5), ("A4", 10.5, 0.5),
    ("G4", 11, 1),
    ("A4", 12, 0.5), ("C5", 12.5, 0.5), ("D5", 13, 1.5), ("C5", 14.5, 0.5),
]
# The last chord lets go early, so the loop point falls in a quiet breath and the tune can
# fade to nothing there without a dip being heard.
CHORDS = [
    (["C4", "E4", "G4"], 0, 4.0),
    (["A3", "C4", "E4"], 4, 4.0),
    (["F3", "A3", "C4"], 8, 4.0),
    (["G3", "B3", "D4"], 12, 3.2),
]
BASS = [("C3", 0, 2), ("G2", 2, 1.5), ("A2", 4, 2), ("E2", 6, 1.5), ("F2", 8, 2),
        ("C3", 10, 1.5), ("G2", 12, 2), ("D3", 14, 1.0)]


def make_tune():
    n = TUNE_BEATS * BEAT
    out = [0.0] * n
    sec = 60.0 / TEMPO
    for names, beat, length in CHORDS:
        mix_into(out, pad([note_freq(x) for x in names], length * sec), int(beat * BEAT), 0.16,
                 wrap=True)
    for name, beat, length in BASS:
        mix_into(out, bass(note_freq(name), length * sec * 0.9), int(beat * BEAT), 0.22, wrap=True)
    for name, beat, length in MELODY:
        mix_into(out, pluck(note_freq(name), length * sec * 0.92), int(beat * BEAT), 0.42,
                 wrap=True)
    return out


# --------------------------------------------------------------------------------------------
# Effects


def make_coin():
    """Two small coins knocking: bright inharmonic partials of a thin metal disc, a second
    knock a little higher and softer, as a stack settles."""
    noise = Noise(0xC011)

    def clink(f0, gain):
        ratios = [(1.0, 1.0, 0.12), (2.32, 0.6, 0.07), (3.87, 0.3, 0.04)]
        parts = [mode(f0 * r, tau, 0.5, a) for r, a, tau in ratios if f0 * r < RATE * 0.45]
        tick = biquad_bandpass(noise_burst(noise, 0.006, 0.0012), 6000, 1.2)
        return [v * gain for v in add(add(*parts), [4.0 * v for v in tick])]

    out = silence(0.6)
    mix_into(out, clink(2093.0, 1.0), 0)
    mix_into(out, clink(2489.0, 0.55), int(0.085 * RATE))
    return out


def make_click():
    """A soft button click: a quick muted knock, no ring."""
    noise = Noise(0x110)
    body = add(mode(1400.0, 0.006, 0.05, 1.0), mode(620.0, 0.012, 0.05, 0.6, glide=0.1))
    tick = one_pole_lowpass(noise_burst(noise, 0.004, 0.0008), 3500)
    return add(body, [2.0 * v for v in tick]) + silence(0.01)


def make_tick():
    """The countdown tick: a small wood block, short enough to repeat every second."""
    body = add(mode(1250.0, 0.022, 0.14, 1.0, glide=0.04),
               mode(1250.0 * 2.72, 0.008, 0.14, 0.35))
    return body


def tile_clack(noise, freq, gain, seconds=0.14):
    """One tile meeting another or the table: a hard, dry knock with a dull thump."""
    knock = add(mode(freq, 0.018, seconds, 1.0, glide=0.03),
                mode(freq * 1.58, 0.01, seconds, 0.5),
                mode(freq * 0.12 + 80.0, 0.03, seconds, 0.5))
    hit = biquad_bandpass(noise_burst(noise, 0.01, 0.002), freq * 1.8, 1.5)
    return [gain * v for v in add(knock, [1.5 * v for v in hit])]


def make_discard():
    """dapai: a tile put down firmly on the table."""
    noise = Noise(0xDA)
    out = silence(0.22)
    mix_into(out, tile_clack(noise, 1650.0, 1.0, 0.2), 0)
    return out


def make_draw():
    """qupai: a tile slid off the wall and picked up: a short swish, then a light tap."""
    noise = Noise(0x9)
    swish = biquad_bandpass([noise.next() for _ in range(int(0.12 * RATE))], 2800, 0.8)
    n = len(swish)
    swish = [0.25 * v * math.sin(math.pi * i / n) for i, v in enumerate(swish)]
    out = silence(0.28)
    mix_into(out, swish, 0)
    mix_into(out, tile_clack(noise, 1900.0, 0.6, 0.14), int(0.11 * RATE))
    return out


def make_shuffle():
    """xipai: tiles washed over the table: a bed of rustle with many light clacks."""
    noise = Noise(0x51)
    seconds = 1.3
    bed = biquad_bandpass([noise.next() for _ in range(int(seconds * RATE))], 2200, 0.6)
    n = len(bed)
    out = [0.12 * v * math.sin(math.pi * i / n) ** 0.5 for i, v in enumerate(bed)]
    t = 0.02
    while t < seconds - 0.15:
        freq = noise.uniform(1400.0, 2300.0)
        gain = noise.uniform(0.25, 0.6) * math.sin(math.pi * t / seconds) ** 0.5
        mix_into(out, tile_clack(noise, freq, gain, 0.1), int(t * RATE))
        t += noise.uniform(0.025, 0.07)
    return out


def make_dice():
    """zhise: two dice thrown into a bowl: bounces closing up, then a short roll."""
    noise = Noise(0xD1CE)
    out = silence(0.75)
    t, gap, gain = 0.0, 0.13, 1.0
    while t < 0.6 and gap > 0.012:
        for die, freq in ((0, 2600.0), (1, 3100.0)):
            at = t + die * noise.uniform(0.008, 0.02)
            f = freq * noise.uniform(0.95, 1.05)
            knock = add(mode(f, 0.012, 0.08, 1.0), mode(f * 1.71, 0.007, 0.08, 0.5))
            hit = biquad_bandpass(noise_burst(noise, 0.006, 0.0015), f * 1.4, 1.2)
            mix_into(out, [gain * v for v in add(knock, hit)], int(at * RATE))
        t += gap
        gap *= 0.72
        gain *= 0.8
    return out


# --------------------------------------------------------------------------------------------
# Voice phrases
#
# A file name is "v" + voice set + voice number + sex + voice kind + "a" + phrase number +
# ".wav", all in decimal. Every seated player gets voice set "27" and one of four voice numbers
# of his sex; men are sex 1 and kind 3, women sex 0 and kind 2.

VOICE_SET = "27"
# (voice number, sex, kind, espeak variant, pitch 0-99, words a minute)
VOICES = [
    ("10", 1, 3, "m1", 45, 165),
    ("20", 1, 3, "m3", 70, 180),
    ("30", 1, 3, "m4", 40, 160),
    ("40", 1, 3, "m6", 55, 190),
    ("10", 0, 2, "f1", 52, 170),
    ("20", 0, 2, "f2", 60, 180),
    ("30", 0, 2, "f4", 45, 165),
    ("40", 0, 2, "f5", 66, 185),
]
ESPEAK_VOICE = "cmn-latn-pinyin"  # Mandarin; reads Chinese characters (and pinyin) as Mandarin


def read_phrases(path=PHRASES_FILE):
    phrases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            number, text = (part.strip() for part in line.split("|", 1))
            phrases.append((int(number), text))
    return phrases


def phrase_files(phrases):
    """Which phrase (and which take of it) each file number carries: {number: (d, take)}.

    The speaker plays his own copy as number d. The others hear nothing for d >= 4; for
    d < 4 the number sent is 100 when d is 3, else d times a random 1 to 3. Take 2 and 3 are
    slightly quicker or higher renderings of the same phrase, so the random pick is heard."""
    files = {}

    def claim(number, d, take):
        if number in files and files[number][0] != d:
            raise ValueError("phrases %d and %d would share the file a%d"
                             % (files[number][0], d, number))
        files.setdefault(number, (d, take))

    for d, _ in phrases:
        if not 0 <= d <= 100:
            raise ValueError("phrase number %d out of 0..100" % d)
        claim(d, d, 1)
    for d, _ in phrases:
        if d == 3:
            claim(100, d, 1)
        elif d < 4:
            for r in (1, 2, 3):
                claim(d * r, d, r)
    return dict(sorted(files.items()))


def voice_file_name(number, sex, kind, phrase_number):
    return "v%s%s%d%da%d.wav" % (VOICE_SET, number, sex, kind, phrase_number)


def expected_voice_names(phrases):
    return sorted(voice_file_name(v[0], v[1], v[2], n)
                  for v in VOICES for n in phrase_files(phrases))


def resample(samples, src, dst, taps=16):
    """Windowed-sinc resampling from src to dst Hz (polyphase, so each phase's filter is
    worked out once). Low-passed just under the new Nyquist frequency."""
    g = math.gcd(src, dst)
    up, down = dst // g, src // g
    cutoff = 0.5 * min(1.0, dst / src) * 0.92  # cycles per input sample
    bank = []
    for p in range(up):
        frac = p / up
        row = []
        for k in range(-taps + 1, taps + 1):
            x = k - frac
            s = 2.0 * cutoff * (1.0 if x == 0 else math.sin(TWO_PI * cutoff * x) /
                                (TWO_PI * cutoff * x))
            w = 0.42 + 0.5 * math.cos(math.pi * x / taps) + 0.08 * math.cos(TWO_PI * x / taps)
            row.append(s * w if abs(x) < taps else 0.0)
        total = sum(row)
        bank.append([v / total for v in row])
    padded = [0.0] * taps + list(samples) + [0.0] * (taps + 1)
    n_out = len(samples) * up // down
    out = []
    for n in range(n_out):
        pos = n * down
        i, p = divmod(pos, up)
        window = padded[i + 1: i + 1 + 2 * taps]
        out.append(sum(a * b for a, b in zip(window, bank[p])))
    return out


def speak(text, variant, pitch, speed):
    exe = shutil.which("espeak-ng")
    if not exe:
        sys.exit("soundgen: espeak-ng is needed for the voice phrases "
                 "(apt-get install espeak-ng)")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "say.wav")
        subprocess.run([exe, "-v", "%s+%s" % (ESPEAK_VOICE, variant), "-p", str(pitch),
                        "-s", str(speed), "-w", path, text], check=True)
        with open(path, "rb") as f:
            return read_wav(f.read())


def trim(samples, rate, threshold=0.02, before=0.02, after=0.08):
    peak = max(abs(v) for v in samples)
    loud = [i for i, v in enumerate(samples) if abs(v) > threshold * peak]
    start = max(0, loud[0] - int(before * rate))
    end = min(len(samples), loud[-1] + int(after * rate))
    return samples[start:end]


def make_voice(text, variant, pitch, speed, take):
    # Takes 2 and 3 of a phrase: a touch quicker, or a touch higher.
    if take == 2:
        speed += 18
    elif take == 3:
        pitch += 8
    samples, rate = speak(text, variant, pitch, speed)
    samples = trim(samples, rate)
    return resample(samples, rate, VOICE_RATE)


# --------------------------------------------------------------------------------------------
# The quick replies of the chat window, a settings-style file in GBK

CHAT_REPLIES = [
    "大家好，很高兴认识各位！",
    "快点吧，等得花儿都谢了。",
    "运气真好！",
    "这把手气不错。",
    "不好意思，我有事先离开一会儿。",
    "再来一局吧！",
    "谢谢大家，下次再一起玩。",
    "别走啊，再玩几把。",
    "庄家这把要小心了。",
    "你的运气太好了吧！",
    "网络有点卡，请稍等。",
    "交个朋友吧！",
]


def chat_text():
    lines = ["[chat]", "num=%d" % len(CHAT_REPLIES)]
    lines += ["%d=%s" % (i + 1, text) for i, text in enumerate(CHAT_REPLIES)]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


# --------------------------------------------------------------------------------------------


EFFECTS = [
    # (path under the output folder, maker, peak dBFS, fade in s, fade out s)
    ("common/dhg/coin_move.wav", make_coin, -3.0, 0.001, 0.03),
    ("common/pk/sys110.wav", make_click, -8.0, 0.0005, 0.005),
    ("common/music/tishi.wav", make_tick, -6.0, 0.0005, 0.02),
    ("common/music/dapai.wav", make_discard, -4.0, 0.0005, 0.02),
    ("common/music/qupai.wav", make_draw, -6.0, 0.002, 0.02),
    ("common/music/xipai.wav", make_shuffle, -6.0, 0.01, 0.05),
    ("common/music/zhise.wav", make_dice, -5.0, 0.0005, 0.03),
]
TUNE_PATH = "common/music/majiang.wav"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder (assets/sounds)")
    parser.add_argument("--only", default="music,effects,voices,chat",
                        help="comma-separated parts to write")
    args = parser.parse_args()
    parts = set(args.only.split(","))
    out = args.out

    if "music" in parts:
        # Tune peaks lower than the effects: it is the backdrop, heard for minutes.
        write_wav(os.path.join(out, TUNE_PATH), make_tune(), RATE, -8.0, 0.01, 0.01)
        print("wrote", TUNE_PATH)
    if "effects" in parts:
        for path, maker, peak, fade_in, fade_out in EFFECTS:
            write_wav(os.path.join(out, path), maker(), RATE, peak, fade_in, fade_out)
            print("wrote", path)
    if "voices" in parts:
        phrases = read_phrases()
        texts = dict(phrases)
        files = phrase_files(phrases)
        folder = os.path.join(out, "common", "tianjin")
        for number, sex, kind, variant, pitch, speed in VOICES:
            for file_number, (d, take) in files.items():
                samples = make_voice(texts[d], variant, pitch, speed, take)
                write_wav(os.path.join(folder, voice_file_name(number, sex, kind, file_number)),
                          samples, VOICE_RATE, -2.0, 0.005, 0.03)
            print("wrote common/tianjin/%s*.wav (%d phrases)"
                  % (voice_file_name(number, sex, kind, 0)[:-5], len(files)))
    if "chat" in parts:
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, "chat.txt"), "wb") as f:
            f.write(chat_text())
        print("wrote chat.txt")


if __name__ == "__main__":
    main()
