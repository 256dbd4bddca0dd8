#include "KestraAssets.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSprites() {
    Q_INIT_RESOURCE(kestra_sprites);
}
static void initDesign() {
    Q_INIT_RESOURCE(kestra_design);
}
// The @2x copies: registering them maps nothing in; a picture is read only when asked for.
static void initTwice() {
    Q_INIT_RESOURCE(kestra_sprites_2x);
    Q_INIT_RESOURCE(kestra_design_2x);
}

void KestraInitAssets() {
    initSprites();
    initDesign();
    initTwice();
}
