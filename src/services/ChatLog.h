#pragma once
// The chat history as the rest of the table sees it: a reset of the table forgets it.

namespace kestra::services {

class ChatLog {
public:
    virtual ~ChatLog() = default;
    virtual void Clear() = 0;
};

// No chat subsystem: nothing is kept, so there is nothing to clear.
class NullChatLog final : public ChatLog {
public:
    void Clear() override {}
};

}  // namespace kestra::services
