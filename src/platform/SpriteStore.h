#pragma once
// The numbered GIF sprites compiled into the program.

#include <QByteArray>
#include <optional>

namespace kestra::platform {

struct SpriteSize {
    int width = 0;
    int height = 0;
};

class SpriteStore {
public:
    virtual ~SpriteStore() = default;
    virtual bool Has(int id) const = 0;
    // The sprite's pixel size; nothing for an id the store does not hold.
    virtual std::optional<SpriteSize> Size(int id) const = 0;
};

}  // namespace kestra::platform
