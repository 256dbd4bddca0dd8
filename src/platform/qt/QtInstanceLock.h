#pragma once

#include <QLockFile>
#include <memory>

#include "platform/InstanceLock.h"

namespace kestra::platform::qt {

// "kestra.lock" in the lobby-link folder: one client per user and link folder.
class QtInstanceLock : public InstanceLock {
public:
    bool TryAcquire() override;

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace kestra::platform::qt
