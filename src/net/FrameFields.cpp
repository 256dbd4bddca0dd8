/*
 * Applies the frame table's field descriptions to a packet: it reads numbers in their byte order
 * and texts in their reading, writes values and raw bytes, prints a one-line description and
 * checks ranges. FrameFor picks the table entry and uses the packet's own bytes to tell forms of
 * one command apart. Describe and Check then walk that entry's fields and skip those whose form
 * selector does not match.
 */
#include "net/FrameFields.h"

#include <QStringList>

#include "net/PacketReader.h"

namespace kestra::net::frames {

namespace {

// Whole numbers only; 'f' with no decimals prints 5000, not 5e+03.
QString Amount(double v) {
    return QString::number(v, 'f', 0);
}

// The selector byte is always read; Field::Applies ignores it when whenOffset is 0. A server stake
// amount applies only when byte 9 holds 2.
bool Applies(const Packet& p, const Field& f) {
    return f.Applies(p.bytes[f.whenOffset]);
}

QString Name(const Field& f) {
    return QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size()));
}

// A single field's value as the log prints it.
QString Value(const Packet& p, const Field& f) {
    // Checked first, so a secret text is never read for the log.
    if (f.secret) return QStringLiteral("***");
    // Accounts and codes read one byte a character and print bare; GBK texts are quoted.
    if (f.kind == Kind::Text && f.reading == Reading::BytePerChar) return Text(p, f);
    if (f.kind == Kind::Text) return QLatin1Char('"') + Text(p, f) + QLatin1Char('"');
    // Single-entry fields only, so entry 0 is read; a seat byte of 3 prints "3".
    return Amount(Number(p, f));
}

}  // namespace

double Number(const Packet& p, const Field& f, std::size_t entry) {
    // Entry i starts at offset + stride × i: balance entry 2 of hand-result starts at 17 + 2 × 20
    // = 57.
    const std::size_t at = f.At(entry);
    return f.order == Order::Little ? ReadLittleEndian(p, at, f.width)
                                    : ReadBigEndian(p, at, f.width);
}

std::uint8_t Byte(const Packet& p, const Field& f, std::size_t entry) {
    return p.bytes.at(f.At(entry));
}

// None and BytePerChar share the one-byte-per-character reading.
QString Text(const Packet& p, const Field& f) {
    switch (f.reading) {
        case Reading::DoubleByteAware:
            return ReadDoubleByteAware(p, f.offset, f.width, false);
        case Reading::DoubleByteAwareAlone:
            return ReadDoubleByteAware(p, f.offset, f.width, true);
        case Reading::Pairs:
            return ReadDoubleBytePairs(p, f.offset, f.width);
        case Reading::BytePerChar:
        case Reading::None:
            break;
    }
    return ReadBytePerChar(p, f.offset, f.width);
}

QByteArray Bytes(const Packet& p, const Field& f) {
    QByteArray out;
    // Stops at the first zero byte or the field's end, with no character conversion.
    for (std::size_t i = f.offset; i < f.offset + f.width && p.bytes[i] != 0; ++i)
        out.append(static_cast<char>(p.bytes[i]));
    return out;
}

void Put(Packet& p, const Field& f, std::uint64_t value, std::size_t entry) {
    if (f.order == Order::Little)
        p.PutLittleEndian(f.At(entry), f.width, value);
    else
        p.PutBigEndian(f.At(entry), f.width, value);
}

void PutBytes(Packet& p, const Field& f, const QByteArray& bytes) {
    // A 20-byte array written into the 16-byte account field copies only its first 16 bytes.
    const std::size_t n = std::min<std::size_t>(f.width, static_cast<std::size_t>(bytes.size()));
    for (std::size_t i = 0; i < n; ++i)
        p.bytes[f.offset + i] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
}

Packet Blank(const Frame& frame) {
    return Packet::Command(frame.code);
}

const Frame* FrameFor(Sender sender, const Packet& p) {
    // Entries are tried in table order. For server code 2, a byte 8 of 1 gives staking-opens, 2
    // gives stake-report and anything else gives staking.
    return Find(sender, p.code(), [&p](std::size_t at) { return p.bytes[at]; });
}

QString Describe(Sender sender, const Packet& p) {
    const Frame* frame = FrameFor(sender, p);
    // A code of 0 is an empty frame, told apart from a code the table lacks.
    if (!frame) return p.code() == 0 ? QStringLiteral("blank") : QStringLiteral("unknown");
    QString text = QString::fromLatin1(frame->name.data(), frame->name.size());
    const std::span<const Field> fields = frame->fields;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& f = fields[k];
        if (!Applies(p, f)) continue;
        if (f.count == 1) {
            text += QLatin1Char(' ') + Name(f) + QLatin1Char('=') + Value(p, f);
            continue;
        }
        // The fields of repeated entries that follow each other print entry by entry:
        // "seat:stake=1:7,2:0".
        std::size_t end = k + 1;
        while (end < fields.size() && fields[end].count == f.count &&
               fields[end].stride == f.stride && Applies(p, fields[end]))
            ++end;
        QStringList names, entries;
        for (std::size_t j = k; j < end; ++j) names << Name(fields[j]);
        for (std::size_t i = 0; i < f.count; ++i) {
            QStringList values;
            // Grouped fields are read through Number, so each prints as a whole number.
            for (std::size_t j = k; j < end; ++j) values << Amount(Number(p, fields[j], i));
            entries << values.join(QLatin1Char(':'));
        }
        text += QLatin1Char(' ') + names.join(QLatin1Char(':')) + QLatin1Char('=') +
                entries.join(QLatin1Char(','));
        // Skips the fields just printed; the loop's own increment moves past the last of them.
        k = end - 1;
    }
    return text;
}

std::optional<Violation> Check(Sender sender, const Packet& p) {
    const Frame* frame = FrameFor(sender, p);
    if (!frame) return std::nullopt;
    for (const Field& f : frame->fields) {
        // Text fields carry no range, and fields of another form are not checked.
        if (f.kind == Kind::Text || !Applies(p, f)) continue;
        for (std::size_t i = 0; i < f.count; ++i) {
            const double v = Number(p, f, i);
            // Only the first value outside min..max is reported. A hand-index of 5 against its
            // maximum of 4 reports that entry.
            if (v < f.min || v > f.max) return Violation{frame, &f, i, v};
        }
    }
    return std::nullopt;
}

}  // namespace kestra::net::frames
