#!/usr/bin/env python3
"""Writes the starting inputs of the fuzz targets under fuzz/corpus/<target>/.

Every input is a valid one, so that mutations reach the handlers at once. The dispatcher's
inputs are server frames of 272 bytes (the target cuts its input every 272 bytes), starting
with the answer to the login the client has just written. The frames are laid out from the
frame table the build writes as JSON (frame_table.json in the build folder). Run it again after
changing it:
  fuzz/make_corpus.py [build/debug/frame_table.json]
"""

import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ME, LEFT, OPPOSITE, RIGHT = 1, 2, 4, 8  # seat masks; the first player frame seats me at 1


def load_table():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        HERE, "..", "build", "debug", "frame_table.json")
    if not os.path.exists(path):
        sys.exit("no frame table at %s: build the frame_table target first" % path)
    with open(path, encoding="utf-8") as table:
        return json.load(table)


TABLE = load_table()
FRAME = TABLE["frame-size"]


def put_number(f, field, at, value):
    order = "little" if field["order"] == "little" else "big"
    f[at:at + field["width"]] = value.to_bytes(field["width"], order)


def put(f, field, value):
    if field["kind"] == "text":
        value = value[:field["width"]]
        f[field["offset"]:field["offset"] + len(value)] = value
        return
    values = value if isinstance(value, (list, tuple)) else [value]
    for i, v in enumerate(values):
        put_number(f, field, field["offset"] + field["stride"] * i, v)


def raw(code, token=0):
    """A frame with nothing but its code and token (codes the table does not hold included)."""
    f = bytearray(FRAME)
    put(f, TABLE["code"], code)
    put(f, TABLE["token"], token)
    return bytes(f)


def layout_of(name, sender):
    """The table's entry for a frame, by its name and who sends it."""
    return next(e for e in TABLE["frames"] if e["name"] == name and e["sender"] == sender)


def frame(name, values=None, sender="server"):
    """A frame of the table by name, its fields given by name (entries as lists)."""
    layout = layout_of(name, sender)
    f = bytearray(raw(layout["code"]))
    if "form" in layout:
        f[layout["form"]["offset"]] = layout["form"]["value"]
    fields = {field["name"]: field for field in layout["fields"]}
    for key, value in (values or {}).items():
        put(f, fields[key], value)
    return bytes(f)


def field_of(name, key, sender="server"):
    return next(field for field in layout_of(name, sender)["fields"] if field["name"] == key)


def gbk(text):
    return text.encode("gbk")


def le(value, width):
    return value.to_bytes(width, "little")


# The login answer: accepted, a turn of 10 s, automatic play from 3, an advertisement address.
LOGIN = frame("login-answer", {"auto-play": 3, "turn": 10, "result": 1,
                               "ad": b"http://ad.example/p"})


def player(seat, account, face, coins, ready=False, voice=None):
    values = {"to": ME, "name": gbk("小明"), "face": face, "sex": 1, "coins": coins,
              "level": gbk("一级"), "account": account, "title": gbk("新手"), "seat": seat}
    if ready:
        values["ready"] = 1
    if voice:
        values["voice-set"], values["voice-number"] = voice
    return frame("player-info", values)


def table(voice=None):
    return [player(ME, b"me", b"m3", 50000, voice=voice),
            player(LEFT, b"b1", b"w10", 50000, True, voice),
            player(OPPOSITE, b"b2", b"m11", 50000, True, voice),
            player(RIGHT, b"b3", b"w1", 70000, voice=voice)]


def chat(sender, text, target=0, voice=False, letter=0, number=0):
    return frame("chat", {"seat": sender, "voice": 1 if voice else 0, "target": target,
                          "letter": letter, "number": number, "text": text})


def hand_start(banker, unit, bank, jackpot, hand):
    return frame("hand-start", {"banker": banker, "unit": unit, "bank": bank, "pool": jackpot,
                                "hand-index": hand})


def staking(stakers):
    return frame("staking-opens", {"staker": [seat for seat, _ in stakers],
                                   "max": [most for _, most in stakers]})


def stake_report(seat, kind, amount=0):
    return frame("stake-report", {"seat": seat, "kind": kind, "amount": amount})


def result(jackpot, entries):
    seat, balance, first, second, won, stake, staked = zip(*entries)
    return frame("hand-result", {"pool": jackpot, "seat": seat, "balance": balance,
                                 "first": first, "second": second, "won": won, "stake": stake,
                                 "staked": [2 if s else 0 for s in staked]})


def settlement(rows):
    seat, gross, net, level, outcome = zip(*rows)
    return frame("settlement", {"room": 1, "unit": 1, "seat": seat, "gross": gross, "net": net,
                                "level": level, "outcome": outcome})


def datagram(message, wparam=0, lparam=0):
    body = struct.pack("<III", message, wparam, lparam)
    return bytes([0, len(body)]) + body


def raw_datagram(body):
    return bytes([2, len(body)]) + body


def wire_frame(f):
    return bytes([1]) + f


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def dispatcher():
    write("dispatcher", "login-accepted", LOGIN)
    write("dispatcher", "reconnect-refused", LOGIN + frame("reconnect-answer"))
    write("dispatcher", "table-filled", b"".join(
        [LOGIN] + table() + [frame("ready", {"ready": 1, "account": b"b3"})]))
    write("dispatcher", "unknown-codes", LOGIN + raw(0) + raw(255, token=0x0709) + raw(5))
    # Chat (19): a line from the server itself, public and private lines between the players,
    # the player's own line coming back, a voice phrase, and texts at the edges of the field.
    write("dispatcher", "chat-server-line", LOGIN + chat(0, gbk("系统公告：欢迎 welcome")))
    write("dispatcher", "chat-players", b"".join(
        [LOGIN] + table() + [
            chat(LEFT, gbk("大家好")),
            chat(OPPOSITE, gbk("悄悄话"), target=ME),
            chat(ME, gbk("我来了")),
            chat(ME, gbk("给你"), target=RIGHT),
            chat(RIGHT, gbk("快点吧，") * 12),
        ]))
    write("dispatcher", "chat-voice", b"".join(
        [LOGIN] + table(voice=(b"a", b"1")) + [
            chat(LEFT, gbk("快点"), voice=True, letter=ord("b"), number=3),
            chat(OPPOSITE, gbk("好牌"), voice=True, letter=ord("z"), number=255),
            chat(RIGHT, gbk("?"), voice=True, letter=ord("."), number=1),
        ]))
    write("dispatcher", "chat-text-edges", b"".join([
        LOGIN,
        chat(0, gbk("长") * 99 + b"a\xb0"),         # a lone lead byte in the field's last byte
        chat(0, b"\x80\x41\xff\xfe\x81\x30 end"),  # the euro byte, invalid pairs
        chat(0, b"ab\x00cd"),                      # the text ends at its first zero
        chat(LEFT, b""),
        chat(15, gbk("座位"), target=15),
    ]))
    # A whole hand: it starts, staking opens, stakes are reported, the hand is revealed and the
    # game settled.
    write("dispatcher", "hand-played", b"".join(HAND_PLAYED))


# The frames of a whole hand: it starts, staking opens, stakes are reported, the hand is revealed
# and the game settled. fuzz_hand_states starts from the state after each of them.
HAND_PLAYED = [LOGIN] + table() + [
    hand_start(LEFT, 10, 5000, 30, 0),
    staking([(OPPOSITE, 50), (ME, 300), (RIGHT, 70)]),
    stake_report(OPPOSITE, 2, 40),
    stake_report(RIGHT, 1),
    frame("bank-given-up", {"answer": 0}),
    result(28, [(ME, 1200, 1, 4, 1, 7, True), (LEFT, 800, 9, 9, 2, 0, False),
                (OPPOSITE, 900, 2, 3, 2, 40, True), (RIGHT, 700, 5, 6, 1, 70, True)]),
    settlement([(ME, 1200, 1100, 1, 1), (LEFT, 800, 760, 2, 2),
                (OPPOSITE, 900, 880, 1, 2), (RIGHT, 700, 690, 3, 1)]),
    frame("seats-left", {"remaining": ME | LEFT}),
]


def hand_states():
    # The first byte chooses the state after that many frames of the hand (0: the login just
    # written); then the next frame of the hand, and a chat line at the same point.
    for k in range(len(HAND_PLAYED) + 1):
        following = HAND_PLAYED[k] if k < len(HAND_PLAYED) else frame("login-answer")
        write("hand_states", "after-%02d-next" % k, bytes([k]) + following)
        write("hand_states", "after-%02d-chat" % k, bytes([k]) + chat(0, gbk("第%d步" % k)))


def lobby_datagram():
    write("lobby_datagram", "in-hand-question", datagram(1125))
    write("lobby_datagram", "login-then-questions",
          wire_frame(LOGIN) + datagram(1125) + datagram(771) + datagram(22))
    write("lobby_datagram", "leave", wire_frame(LOGIN) + datagram(1024))
    write("lobby_datagram", "seated-then-leave-request", b"".join(
        [wire_frame(LOGIN)] + [wire_frame(f) for f in table()] +
        [wire_frame(hand_start(LEFT, 10, 5000, 30, 0)), datagram(1125), datagram(771)]))
    write("lobby_datagram", "sizes", b"".join([
        raw_datagram(b""), raw_datagram(b"\x65\x04\x00\x00" * 2 + b"\x00\x00\x00"),
        raw_datagram(struct.pack("<III", 1125, 7, 9) + b"\x00"),
        raw_datagram(b"\x65\x04\x00\x00" * 17), datagram(274, 61728, 0), datagram(0xFFFFFFFF),
    ]))


def gbk_text():
    def field(offset, length, body):
        return le(offset, 2) + bytes([length]) + body

    def in_frame(text_field, body, length=None):
        # The reading of a field of the table, with the text where the frame holds it.
        offset = text_field["offset"]
        return field(offset, length or text_field["width"], bytes(offset) + body)

    chat_text = field_of("chat", "text")
    write("gbk_text", "chat-field", in_frame(chat_text, gbk("你好，世界 hello 欢迎光临")))
    write("gbk_text", "name-pairs", in_frame(field_of("player-info", "region"), gbk("北京") + b"ab"))
    write("gbk_text", "lead-byte-last", in_frame(chat_text, b"ab\xb0\xa1\xb0", 4))
    # Readings at any place and length, the frame's end and beyond included.
    write("gbk_text", "euro-and-invalid", field(20, 12, bytes(20) + b"\x80A\xff\xfe\x81\x30\x80\x00z"))
    write("gbk_text", "across-frame-end", field(266, 20, bytes(266) + gbk("尾巴") + b"xy"))
    write("gbk_text", "past-frame", field(290, 9, gbk("外面") + bytes(8)))
    write("gbk_text", "numbers", in_frame(field_of("player-info", "points"), le(123456789, 8)))
    write("gbk_text", "utf16-text", "中文 text ☃ \U0001F600 €".encode("utf-16-le"))


def launch_numbers():
    def case(field, number, text):
        return bytes([field]) + number + text

    for name, field, text in [("port", 0, b"9000"), ("port-signs", 0, b" +00012 "),
                              ("port-too-big", 0, b"32768"), ("type-negative", 1, b"-32768"),
                              ("proxy-port", 2, b"1080"), ("mode-exponent", 3, b"1e0"),
                              ("mode-nan", 3, b"nan"), ("watch-stat", 4, b"226.5"),
                              ("watch-hex", 4, b"0x10")]:
        write("launch_numbers", name, case(field, struct.pack("<q", 9000), text))
    write("launch_numbers", "mode-double", case(3, struct.pack("<d", 1.0), b"1"))


def launch_line():
    for name, line in [
        ("direct", "alice$secret$127.0.0.1$24000$东厅1号桌$0$$0$$$0$$$"),
        ("proxy", "alice$s3cret$game.example$9000$东厅1号桌$5$proxy.local$1080$puser$ppass$1$Lobby$kst1$"),
        ("watching", "bob$tok$game.example$9000$北厅$226"),
        ("long-titles", "a$b$h$1$l$0$$0$$$1$" + "大厅" * 20 + "$." + "$"),
    ]:
        write("launch_line", name, line.encode("utf-8"))


if __name__ == "__main__":
    dispatcher()
    hand_states()
    lobby_datagram()
    gbk_text()
    launch_numbers()
    launch_line()
