// Prints the frame table as JSON: {"frame-size": 272, "frames": [{"name", "code", "sender",
// "fields": [{"name", "offset", "width", "order", "kind", "reading", "min", "max", "count",
// "stride", "when", "secret"}], "form"}]}; "when" and "form" appear only where a field or a
// frame belongs to one form of its command. With a file name it writes the file, else standard
// output.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "net/FrameTable.h"

namespace {

using namespace kestra::net::frames;

QString Str(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr const char* kOrders[] = {"single", "big", "little"};
constexpr const char* kKinds[] = {"number", "seat", "text", "amount"};
constexpr const char* kReadings[] = {"none", "byte-per-char", "double-byte-aware",
                                     "double-byte-aware-alone", "pairs"};

QJsonObject FieldJson(const Field& f) {
    QJsonObject o{{"name", Str(f.name)},
                  {"offset", f.offset},
                  {"width", f.width},
                  {"order", kOrders[static_cast<int>(f.order)]},
                  {"kind", kKinds[static_cast<int>(f.kind)]},
                  {"reading", kReadings[static_cast<int>(f.reading)]},
                  {"min", f.min},
                  {"max", f.max},
                  {"count", f.count},
                  {"stride", f.stride},
                  {"secret", f.secret}};
    if (f.whenOffset != 0)
        o.insert("when", QJsonObject{{"offset", f.whenOffset}, {"value", f.whenValue}});
    return o;
}

QJsonDocument TableJson() {
    QJsonArray frames;
    for (const Frame& frame : kFrames) {
        QJsonArray fields;
        for (const Field& f : frame.fields) fields.append(FieldJson(f));
        QJsonObject o{{"name", Str(frame.name)},
                      {"code", frame.code},
                      {"sender", frame.sender == Sender::Server ? "server" : "client"},
                      {"fields", fields}};
        if (frame.formOffset != 0)
            o.insert("form", QJsonObject{{"offset", frame.formOffset}, {"value", frame.formValue}});
        frames.append(o);
    }
    return QJsonDocument(QJsonObject{{"frame-size", static_cast<int>(kFrameSize)},
                                     {"code", FieldJson(kCode)},
                                     {"token", FieldJson(kToken)},
                                     {"frames", frames}});
}

}  // namespace

int main(int argc, char** argv) {
    const QByteArray json = TableJson().toJson(QJsonDocument::Indented);
    if (argc < 2) return std::fwrite(json.constData(), 1, json.size(), stdout) == 0;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    return out.write(json) == json.size() ? 0 : 1;
}
