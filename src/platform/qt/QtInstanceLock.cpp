#include "platform/qt/QtInstanceLock.h"

#include "platform/qt/LinkFolder.h"

namespace kestra::platform::qt {

bool QtInstanceLock::TryAcquire() {
    const auto folder = LinkFolder();
    // Without a private folder no lock can be trusted; run rather than refuse the player.
    if (!folder) return true;
    lock_ = std::make_unique<QLockFile>(*folder + "/kestra.lock");
    lock_->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its pid
    return lock_->tryLock(0);
}

}  // namespace kestra::platform::qt
