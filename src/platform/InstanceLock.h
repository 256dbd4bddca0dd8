#pragma once

namespace kestra::platform {

// One running copy of the client per user.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock for the life of the program; false when another copy holds it.
    virtual bool TryAcquire() = 0;
};

}  // namespace kestra::platform
