// The twenty player portraits as data: face numbers 0-9 are the men
// (face codes m1-m10), 10-19 the women (w1-w10). Drawing is in Portraits.cpp.
#pragma once

#include <QColor>

#include <array>

namespace artgen {

enum class Hair {
    Crew,
    SidePart,
    Spiky,
    Curly,
    Balding,
    Cap,
    Topknot,
    Shaggy,  // men
    LongStraight,
    Bob,
    Ponytail,
    TwinBuns,
    Updo,
    Wavy,
    Pixie,
    Braids  // women
};
enum class Clothes { Tee, VNeck, Suit, Mandarin, Hoodie, Jacket };
enum class Beard { None, Moustache, Full, Stubble, Goatee };
enum class Glasses { None, Round, Square };
enum class Ornament { None, Flower, Ribbons, Headband, Earrings, Pearls };

struct Portrait {
    bool female;
    QColor skin;
    QColor hair;
    Hair style;
    QColor background;
    QColor clothes;
    Clothes cut;
    QColor eyes;
    Beard beard = Beard::None;
    Glasses glasses = Glasses::None;
    Ornament ornament = Ornament::None;
    bool freckles = false;
};

const std::array<Portrait, 20>& portraitCast();

}  // namespace artgen
