/*
 * Builds the fixed cast of twenty portrait descriptions that the drawing code renders. Named
 * constants supply the skin, hair and eye colours, while each entry writes its background and
 * clothes colours inline. portraitCast builds the table once and returns a reference to it.
 * addPortraits turns entry k into sprite 240 + k, so the order of the entries decides which sprite
 * each face becomes.
 */
#include "PortraitCast.h"

namespace artgen {
namespace {

// Skin tones, shared across entries. The face, ears and neck all take their shading from this one
// colour by lightening or darkening it.
const QColor kFair{0xff, 0xe0, 0xc4};
const QColor kWarm{0xf6, 0xc8, 0x9c};
const QColor kTan{0xd8, 0xa0, 0x6c};
const QColor kDeep{0x9a, 0x62, 0x3c};

// Hair colours. The brows and any beard are darker shades of the same colour, so changing one
// entry's hair recolours all three.
const QColor kBlack{0x22, 0x1c, 0x1e};
const QColor kBrown{0x5a, 0x34, 0x1c};
const QColor kChestnut{0x8a, 0x3c, 0x1a};
const QColor kBlond{0xe8, 0xc0, 0x5c};
const QColor kGrey{0xc8, 0xc8, 0xcc};
const QColor kInkBlue{0x1e, 0x26, 0x44};
const QColor kCopper{0xc8, 0x50, 0x1c};

// Iris colours. drawEye lightens each one toward the centre of a radial gradient.
const QColor kEyeDark{0x2a, 0x1a, 0x10};
const QColor kEyeBrown{0x6a, 0x3a, 0x14};
const QColor kEyeBlue{0x2a, 0x6a, 0xb0};
const QColor kEyeGreen{0x3a, 0x7a, 0x3a};

}  // namespace

const std::array<Portrait, 20>& portraitCast()
{
    // Aggregate initialisation follows Portrait's field order by position. Setting freckles to
    // true therefore means spelling out beard, glasses and ornament first, as entries 9 and 16 do.
    // Trailing fields that are left out keep their defaults. The first ten entries have female
    // false and the last ten true.
    static const std::array<Portrait, 20> cast = {{
        // Men: face codes m1 to m10.
        {false, kWarm, kBlack, Hair::Crew, {0x4a, 0x8c, 0xd8}, {0x2a, 0x34, 0x4a}, Clothes::Suit, kEyeDark},
        {false, kFair, kBrown, Hair::SidePart, {0x5a, 0xb0, 0x6a}, {0x6a, 0x4a, 0x8a}, Clothes::VNeck, kEyeBrown, Beard::None, Glasses::Round},
        {false, kWarm, kInkBlue, Hair::Spiky, {0xf0, 0x96, 0x3a}, {0x2a, 0x8a, 0xc0}, Clothes::Hoodie, kEyeDark},
        {false, kDeep, kBlack, Hair::Curly, {0x8a, 0x5a, 0xc8}, {0xf0, 0xc0, 0x30}, Clothes::Tee, kEyeDark},
        {false, kWarm, kGrey, Hair::Balding, {0xc8, 0x3a, 0x34}, {0x9a, 0x1c, 0x1c}, Clothes::Mandarin, kEyeDark, Beard::Full},
        {false, kTan, kBrown, Hair::Cap, {0x3a, 0xb0, 0xa8}, {0xf4, 0xf4, 0xf0}, Clothes::Tee, kEyeBrown},
        {false, kWarm, kBlack, Hair::Topknot, {0xe0, 0xb0, 0x40}, {0x2a, 0x5a, 0x9a}, Clothes::Mandarin, kEyeDark, Beard::Moustache},
        {false, kTan, kChestnut, Hair::Shaggy, {0x6a, 0x84, 0xa0}, {0x5a, 0x3a, 0x24}, Clothes::Jacket, kEyeGreen, Beard::Stubble},
        {false, kFair, kBlack, Hair::Crew, {0x5a, 0x6a, 0x8a}, {0x3a, 0x7a, 0x4a}, Clothes::VNeck, kEyeDark, Beard::Goatee, Glasses::Square},
        {false, kFair, kBlond, Hair::SidePart, {0xe8, 0x80, 0xa0}, {0x2a, 0x5a, 0xb0}, Clothes::Tee, kEyeBlue, Beard::None, Glasses::None, Ornament::None, true},
        // Women: face codes w1 to w10.
        {true, kFair, kBlack, Hair::LongStraight, {0xf0, 0x8a, 0xa8}, {0xc8, 0x1c, 0x2c}, Clothes::Mandarin, kEyeDark},
        {true, kWarm, kBrown, Hair::Bob, {0x6a, 0xc0, 0x7a}, {0xf4, 0xf0, 0xe6}, Clothes::VNeck, kEyeBrown},
        {true, kFair, kChestnut, Hair::Ponytail, {0x4a, 0x94, 0xe0}, {0xf0, 0x5a, 0x5a}, Clothes::Tee, kEyeGreen},
        {true, kWarm, kBlack, Hair::TwinBuns, {0xf0, 0xc8, 0x40}, {0x3a, 0x9a, 0x6a}, Clothes::Mandarin, kEyeDark, Beard::None, Glasses::None, Ornament::Ribbons},
        {true, kFair, kBlack, Hair::Updo, {0x9a, 0x6a, 0xd0}, {0x4a, 0x2a, 0x7a}, Clothes::VNeck, kEyeDark, Beard::None, Glasses::None, Ornament::Earrings},
        {true, kFair, kBlond, Hair::Wavy, {0x3a, 0xb8, 0xb0}, {0xf4, 0xa0, 0xb8}, Clothes::Tee, kEyeBlue},
        {true, kWarm, kCopper, Hair::Pixie, {0xf0, 0x9a, 0x4a}, {0x2a, 0x3a, 0x5a}, Clothes::Jacket, kEyeGreen, Beard::None, Glasses::Round, Ornament::None, true},
        {true, kTan, kBrown, Hair::Braids, {0x7a, 0xc0, 0xf0}, {0xe8, 0x6a, 0x2a}, Clothes::Hoodie, kEyeBrown, Beard::None, Glasses::None, Ornament::Headband},
        {true, kDeep, kBlack, Hair::Wavy, {0xd8, 0x4a, 0x4a}, {0xf0, 0xd0, 0x60}, Clothes::VNeck, kEyeDark, Beard::None, Glasses::None, Ornament::Flower},
        {true, kWarm, kGrey, Hair::Bob, {0xe0, 0xcc, 0xa8}, {0x6a, 0x2a, 0x4a}, Clothes::Mandarin, kEyeDark, Beard::None, Glasses::Square, Ornament::Pearls},
    }};
    // The function-local static is built on the first call and lives as long as the program, so
    // the returned reference stays valid.
    return cast;
}

}  // namespace artgen
