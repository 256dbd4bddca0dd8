/*
 * Decides whether a received frame may be handled by checking it against the server's frames in
 * the frame table. It counts each refused frame and warns only the first time a given frame entry
 * and field cause a refusal.
 */
#include "net/FrameGate.h"

#include "net/FrameFields.h"
#include "net/FrameIo.h"

namespace kestra::net {

namespace {

QString Name(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

bool FrameGate::Pass(const Packet& frame) {
    const auto violation = frames::Check(frames::Sender::Server, frame);
    if (!violation) return true;
    ++dropped_;
    // Every drop is counted, but insert reports true only for a pair not seen before, so later
    // drops for the same field stay silent.
    if (reported_.insert({violation->frame, violation->field}).second)
        qCWarning(lcFrames).noquote()
            << QStringLiteral("dropped %1 %2: %3 is %4, outside %5..%6 (reported once)")
                   .arg(frame.code())
                   .arg(Name(violation->frame->name), Name(violation->field->name))
                   .arg(violation->value, 0, 'f', 0)
                   .arg(violation->field->min, 0, 'f', 0)
                   .arg(violation->field->max, 0, 'f', 0);
    return false;
}

}  // namespace kestra::net
