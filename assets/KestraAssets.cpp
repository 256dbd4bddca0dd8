#include "KestraAssets.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSprites() { Q_INIT_RESOURCE(kestra_sprites); }
static void initDesign() { Q_INIT_RESOURCE(kestra_design); }

void KestraInitAssets()
{
    initSprites();
    initDesign();
}
