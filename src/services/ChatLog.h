#pragma once
// The chat history as the rest of the table sees it: a reset of the table forgets it.

namespace kestra::services {

class ChatLog {
public:
    virtual ~ChatLog() = default;
    virtual void Clear() = 0;
};

}  // namespace kestra::services
