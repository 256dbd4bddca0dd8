#!/usr/bin/env python3
"""Writes the starting inputs of the fuzz targets under fuzz/corpus/<target>/.

Every input is a valid one, so that mutations reach the handlers at once. The dispatcher's
inputs are server frames of 272 bytes (the target cuts its input every 272 bytes), starting
with the answer to the login the client has just written. Run it again after changing it:
  fuzz/make_corpus.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = 272
ME, LEFT, OPPOSITE, RIGHT = 1, 2, 4, 8  # seat masks; the first player frame seats me at 1


def frame(code, fields=None):
    f = bytearray(FRAME)
    f[3] = code
    for at, value in (fields or {}).items():
        value = value if isinstance(value, (bytes, bytearray)) else bytes([value])
        f[at:at + len(value)] = value
    return bytes(f)


def gbk(text):
    return text.encode("gbk")


def be(value, width):
    return value.to_bytes(width, "big")


def le(value, width):
    return value.to_bytes(width, "little")


# The login answer: accepted (15), a turn of 10 s (11), automatic play from 3 (9), an
# advertisement address (16).
LOGIN = frame(18, {9: 3, 11: 10, 15: 1, 16: b"http://ad.example/p"})


def player(seat, account, face, coins, ready=False, voice=None):
    fields = {6: ME, 16: gbk("小明"), 48: face, 64: 1, 96: le(coins, 8),
              112: gbk("一级"), 168: account, 184: gbk("新手"), 226: seat}
    if ready:
        fields[208] = 1
    if voice:
        fields[210], fields[218] = voice
    return frame(20, fields)


def table(voice=None):
    return [player(ME, b"me", b"m3", 50000, voice=voice),
            player(LEFT, b"b1", b"w10", 50000, True, voice),
            player(OPPOSITE, b"b2", b"m11", 50000, True, voice),
            player(RIGHT, b"b3", b"w1", 70000, voice=voice)]


def chat(sender, text, target=0, voice=False, letter=0, number=0):
    return frame(19, {6: sender, 9: 1 if voice else 0, 11: target, 13: letter, 15: number,
                      16: text[:200]})


def hand_start(banker, unit, bank, jackpot, hand):
    return frame(1, {6: banker, 8: be(unit, 4), 16: le(bank, 8), 24: be(jackpot, 4), 28: hand})


def staking(stakers):
    fields = {8: 1}
    for i, (seat, most) in enumerate(stakers):
        fields[16 + 5 * i] = seat
        fields[17 + 5 * i] = be(most, 4)
    return frame(2, fields)


def stake_report(seat, kind, amount=0):
    return frame(2, {6: seat, 8: 2, 9: kind, 12: be(amount, 4)})


def result(jackpot, entries):
    fields = {8: be(jackpot, 4)}
    for i, (seat, balance, first, second, won, stake, staked) in enumerate(entries):
        at = 16 + 20 * i
        fields[at] = seat
        fields[at + 1] = le(balance, 8)
        fields[at + 9] = first
        fields[at + 10] = second
        fields[at + 11] = won
        fields[at + 12] = be(stake, 4)
        fields[at + 16] = 2 if staked else 0
    return frame(3, fields)


def settlement(rows):
    fields = {8: be(1, 4), 15: 1}
    for i, (seat, gross, net, level, outcome) in enumerate(rows):
        b = 16 + 30 * i
        fields[b] = seat
        fields[b + 5] = le(gross, 8)
        fields[b + 13] = le(net, 8)
        fields[b + 21] = level
        fields[b + 22] = outcome
    return frame(9, fields)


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
    write("dispatcher", "reconnect-refused", LOGIN + frame(29))
    write("dispatcher", "table-filled", b"".join([LOGIN] + table() + [frame(23, {15: 1, 16: b"b3"})]))
    write("dispatcher", "unknown-codes",
          LOGIN + frame(0) + frame(255, {260: 7, 261: 9}) + frame(5))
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
    frame(4, {9: 0}),
    result(28, [(ME, 1200, 1, 4, 1, 7, True), (LEFT, 800, 9, 9, 2, 0, False),
                (OPPOSITE, 900, 2, 3, 2, 40, True), (RIGHT, 700, 5, 6, 1, 70, True)]),
    settlement([(ME, 1200, 1100, 1, 1), (LEFT, 800, 760, 2, 2),
                (OPPOSITE, 900, 880, 1, 2), (RIGHT, 700, 690, 3, 1)]),
    frame(16, {6: ME | LEFT, 15: 1}),
]


def hand_states():
    # The first byte chooses the state after that many frames of the hand (0: the login just
    # written); then the next frame of the hand, and a chat line at the same point.
    for k in range(len(HAND_PLAYED) + 1):
        following = HAND_PLAYED[k] if k < len(HAND_PLAYED) else frame(18)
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

    write("gbk_text", "chat-field", field(16, 200, bytes(16) + gbk("你好，世界 hello 欢迎光临")))
    write("gbk_text", "name-pairs", field(72, 8, bytes(72) + gbk("北京") + b"ab"))
    write("gbk_text", "lead-byte-last", field(16, 4, bytes(16) + b"ab\xb0\xa1\xb0"))
    write("gbk_text", "euro-and-invalid", field(20, 12, bytes(20) + b"\x80A\xff\xfe\x81\x30\x80\x00z"))
    write("gbk_text", "across-frame-end", field(266, 20, bytes(266) + gbk("尾巴") + b"xy"))
    write("gbk_text", "past-frame", field(290, 9, gbk("外面") + bytes(8)))
    write("gbk_text", "numbers", field(80, 8, bytes(80) + le(123456789, 8)))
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
