#!/usr/bin/env python3
"""Checks the generated sounds: every file the client can ask for is there, each is 16-bit
mono PCM with headroom and no click at either end, and the tune loops without a click.

    python3 tools/soundgen/check_sounds.py [assets/sounds]     # the generated tree
    python3 tools/soundgen/check_sounds.py --dist build/dist   # as laid out beside the client

Standard library only. Exits 1 and lists the problems when anything is wrong.
"""

import argparse
import os
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
import soundgen  # noqa: E402  (the phrase list, the tune's tempo)

PEAK_LIMIT = 10 ** (-1.0 / 20.0)  # -1 dBFS
EDGE_LIMIT = 0.01                 # first and last sample: this close to silence
SIZE_LIMIT = 4 * 1024 * 1024

# Files under common/: rate, shortest and longest length in seconds.
FIXED = {
    "music/majiang.wav": (22050, 8.0, 16.0),
    "music/dapai.wav": (22050, 0.05, 1.0),
    "music/qupai.wav": (22050, 0.05, 1.0),
    "music/xipai.wav": (22050, 0.3, 2.5),
    "music/zhise.wav": (22050, 0.3, 2.0),
    "music/tishi.wav": (22050, 0.03, 0.5),  # played once a second: must be over well before
    "dhg/coin_move.wav": (22050, 0.1, 1.0),
    "pk/sys110.wav": (22050, 0.01, 0.3),
}
VOICE_LIMITS = (16000, 0.3, 3.0)
FORBIDDEN_IN_CHAT = ["法轮功", "他妈的", "她妈的", "它妈的", "婊子", "淫", "色情", "黄色",
                     "shit", "fuck"]


def voice_names(phrase_numbers):
    """Every voice file name the client can build, worked out from the client's rule rather
    than from the generator's tables: "v" + "27" + voice number + sex + kind + "a" + number.
    The speaker plays number d himself; the others get 100 for d = 3, d x (1..3) for d < 3,
    nothing for d >= 4."""
    numbers = set()
    for d in phrase_numbers:
        numbers.add(d)
        if d == 3:
            numbers.add(100)
        elif d < 4:
            numbers.update(d * r for r in (1, 2, 3))
    names = set()
    for voice in ("10", "20", "30", "40"):
        for sex, kind in ((1, 3), (0, 2)):  # men, women
            for n in numbers:
                names.add("v27%s%d%da%d.wav" % (voice, sex, kind, n))
    return names


def read(path):
    with wave.open(path, "rb") as w:
        info = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
        raw = w.readframes(w.getnframes())
    count = len(raw) // 2
    return info, [v / 32768.0 for v in struct.unpack("<%dh" % count, raw[: count * 2])]


def check_wav(path, rate, shortest, longest, problems):
    name = os.path.relpath(path)
    try:
        (channels, width, actual_rate, comp), samples = read(path)
    except (wave.Error, EOFError, OSError) as e:
        problems.append("%s: unreadable (%s)" % (name, e))
        return None
    if channels != 1 or width != 2 or comp != "NONE":
        problems.append("%s: %d channels, %d bytes a sample, %s: want 16-bit mono PCM"
                        % (name, channels, width, comp))
        return None
    if actual_rate != rate:
        problems.append("%s: %d Hz, want %d" % (name, actual_rate, rate))
    if not samples:
        problems.append("%s: empty" % name)
        return None
    seconds = len(samples) / actual_rate
    if not shortest <= seconds <= longest:
        problems.append("%s: %.2f s, want %.2f to %.2f" % (name, seconds, shortest, longest))
    peak = max(abs(v) for v in samples)
    if peak >= PEAK_LIMIT:
        problems.append("%s: peak %.3f reaches -1 dBFS" % (name, peak))
    if abs(samples[0]) > EDGE_LIMIT or abs(samples[-1]) > EDGE_LIMIT:
        problems.append("%s: starts or ends away from silence (%.3f, %.3f): a click"
                        % (name, samples[0], samples[-1]))
    return samples, actual_rate


def check_tune(samples, rate, problems):
    jump = abs(samples[-1] - samples[0])
    # Looping plays the last sample straight after the first: they must nearly meet.
    if jump > EDGE_LIMIT:
        problems.append("majiang.wav: jump of %.4f where the loop joins: a click" % jump)
    beat = rate * 60 / soundgen.TEMPO
    beats = len(samples) / beat
    if abs(beats - round(beats)) > 1e-9:
        problems.append("majiang.wav: %.3f beats long, want a whole number" % beats)


def check_chat(path, problems):
    try:
        with open(path, "rb") as f:
            text = f.read().decode("gbk")
    except (OSError, UnicodeDecodeError) as e:
        problems.append("chat.txt: unreadable as GBK (%s)" % e)
        return
    lines = text.split("\r\n")
    if lines[-1] == "":
        lines.pop()
    if any("\n" in line or "\r" in line for line in lines):
        problems.append("chat.txt: lines must end with CR LF")
    if not lines or lines[0] != "[chat]":
        problems.append("chat.txt: must start with the [chat] section")
        return
    keys = {}
    for line in lines[1:]:
        key, _, value = line.partition("=")
        keys[key.strip().lower()] = value.strip()
    try:
        count = int(keys.get("num", ""))
    except ValueError:
        problems.append("chat.txt: no number of phrases (num)")
        return
    if count < 1:
        problems.append("chat.txt: no phrases")
    for i in range(1, count + 1):
        value = keys.get(str(i), "")
        if not value:
            problems.append("chat.txt: phrase %d missing" % i)
        elif len(value) > 40:
            problems.append("chat.txt: phrase %d is too long for a chat line" % i)
        elif any(word in value for word in FORBIDDEN_IN_CHAT):
            problems.append("chat.txt: phrase %d would be cut by the word filter" % i)
    if len(keys) != count + 1:
        problems.append("chat.txt: %d keys besides num, want %d" % (len(keys) - 1, count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default=soundgen.DEFAULT_OUT,
                        help="generated tree (holds common/ and chat.txt)")
    parser.add_argument("--dist", help="a laid-out tree instead: common/ beside kst/chat.txt")
    args = parser.parse_args()
    if args.dist:
        common = os.path.join(args.dist, "common")
        chat = os.path.join(args.dist, "kst", "chat.txt")
    else:
        common = os.path.join(args.root, "common")
        chat = os.path.join(args.root, "chat.txt")

    problems = []
    size = 0
    for rel, (rate, shortest, longest) in FIXED.items():
        path = os.path.join(common, rel)
        if not os.path.isfile(path):
            problems.append("missing: common/%s" % rel)
            continue
        size += os.path.getsize(path)
        result = check_wav(path, rate, shortest, longest, problems)
        if result and rel == "music/majiang.wav":
            check_tune(*result, problems)

    phrases = soundgen.read_phrases()
    expected = voice_names([d for d, _ in phrases])
    if set(soundgen.expected_voice_names(phrases)) != expected:
        problems.append("the generator's voice table does not cover the names the client uses")
    folder = os.path.join(common, "tianjin")
    present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    for name in sorted(expected - present):
        problems.append("missing: common/tianjin/%s" % name)
    for name in sorted(n for n in present - expected if n.endswith(".wav")):
        problems.append("not asked for by the client: common/tianjin/%s" % name)
    for name in sorted(expected & present):
        path = os.path.join(folder, name)
        size += os.path.getsize(path)
        check_wav(path, *VOICE_LIMITS, problems)

    if os.path.isfile(chat):
        check_chat(chat, problems)
    else:
        problems.append("missing: %s" % os.path.relpath(chat))

    if size > SIZE_LIMIT:
        problems.append("sounds take %d bytes, over %d" % (size, SIZE_LIMIT))

    checked = len(FIXED) + len(expected)
    if problems:
        print("\n".join(problems))
        print("%d problem(s) in %d sound files" % (len(problems), checked))
        return 1
    print("ok: %d sound files (%d voice lines), %.2f MB, chat.txt with its phrases"
          % (checked, len(expected), size / 1048576.0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
