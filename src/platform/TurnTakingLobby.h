#pragma once
// A lobby link that never lets the lobby go while the table window is not on the screen yet:
// a minimise of the lobby waits until the table window is shown (then it is sent), and a
// restore of the lobby drops one still waiting. For window systems where the table's own
// window comes up later than a program asks for it and cannot be confirmed otherwise.

#include <optional>

#include "platform/LobbyLink.h"

namespace kestra::platform {

class TurnTakingLobby : public LobbyLink {
public:
    explicit TurnTakingLobby(LobbyLink& link) : link_(link) {}

    // The table window is on the screen (true) or not.
    void SetTableShown(bool shown);

    bool Find(const QString& title) override { return link_.Find(title); }
    // A minimise held back is reported sent when the lobby's window exists.
    bool Post(const QString& title, const LobbyMessage& message) override;
    void Bind(const QString& caption, std::function<void(const LobbyMessage&)> handler) override {
        link_.Bind(caption, std::move(handler));
    }
    void Watch(const QString& title, std::function<void()> gone) override {
        link_.Watch(title, std::move(gone));
    }

    bool holding() const { return held_.has_value(); }

private:
    LobbyLink& link_;
    bool tableShown_ = false;
    std::optional<QString> held_;  // the title a minimise waits for
};

}  // namespace kestra::platform
