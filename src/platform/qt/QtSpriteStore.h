#pragma once

#include <QHash>

#include "platform/SpriteStore.h"

namespace kestra::platform::qt {

// The sprites compiled in as ":/sprites/<id>.gif"; sizes are read from the GIF headers once.
// Sizes are logical pixels, the table's own: the copies drawn for high-density screens beside
// them (":/sprites/<id>@2x.png", loaded by the view's sprite cache) never change them.
class QtSpriteStore : public SpriteStore {
public:
    static QString Path(int id);
    bool Has(int id) const override { return Size(id).has_value(); }
    std::optional<SpriteSize> Size(int id) const override;

private:
    mutable QHash<int, std::optional<SpriteSize>> sizes_;
};

}  // namespace kestra::platform::qt
