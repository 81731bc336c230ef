/*
 * Checks the drawn battlefield by its pixels: units or bullets are placed, the picture is drawn,
 * and Centre finds where their colour landed. Positions are shares of the picture, so the same
 * expectations hold at both tested sizes. Each test draws for a Blue seat and again for a Red one,
 * where both axes should be mirrored.
 */
#include "battle/render/battlefield_picture.h"

#include <gtest/gtest.h>

#include "battle/buffs/testing/field_rig.h"

namespace ORV::Battle::Render {
namespace {

// The centre of the pixels close to a colour, as fractions of the picture; -1 when none.
std::pair<double, double> Centre(const Platform::Render::Picture& picture, Platform::Render::Rgba colour) {
    double x = 0, y = 0;
    int count = 0;
    for (int py = 0; py < picture.Height(); ++py) {
        for (int px = 0; px < picture.Width(); ++px) {
            const Platform::Render::Rgba pixel = picture.Pixel(px, py);
            // The tolerance allows for rounding and still leaves out the castle bands, drawn at
            // 0.6 of the team colour: the blue one differs by more than 180.
            if (std::abs(pixel.R - colour.R) + std::abs(pixel.G - colour.G) + std::abs(pixel.B - colour.B) < 20) {
                x += px;
                y += py;
                ++count;
            }
        }
    }
    if (count == 0) return {-1, -1};
    return {x / count / picture.Width(), y / count / picture.Height()};
}

TEST(BattlefieldPicture, EachSeatSeesItsOwnHalfAtTheBottomAtEverySize) {
    Testing::FieldRig rig;
    rig.Add({.Team = Logic::Team::Blue, .Cell = Logic::Coords(1, 1)});
    rig.Add({.Team = Logic::Team::Red, .Cell = Logic::Coords(8, 4)});
    const Platform::Render::TextEngine text;
    // These are the disc colours of DrawBattlefield times 255: 0.24, 0.55 and 1.0 give 61, 140 and
    // 255.
    const Platform::Render::Rgba blue{61, 140, 255, 255};
    const Platform::Render::Rgba red{230, 61, 61, 255};
    for (const auto& [width, height] : {std::pair{270, 480}, std::pair{540, 960}}) {
        SCOPED_TRACE(width);
        BattlefieldFrame frame;
        frame.Units = &rig.Buffs.Manager;
        frame.Bottom = Logic::Team::Blue;
        const auto picture = DrawBattlefield(frame, width, height, text);
        const auto [blueX, blueY] = Centre(picture, blue);
        const auto [redX, redY] = Centre(picture, red);
        ASSERT_GT(blueY, 0.0) << "the blue unit is drawn";
        ASSERT_GT(redY, 0.0) << "the red unit is drawn";
        EXPECT_GT(blueY, 0.5) << "blue's half is at the bottom for a blue seat";
        EXPECT_LT(redY, 0.5);

        frame.Bottom = Logic::Team::Red;
        const auto turned = DrawBattlefield(frame, width, height, text);
        EXPECT_LT(Centre(turned, blue).second, 0.5) << "a red seat sees the field turned round";
        EXPECT_GT(Centre(turned, red).second, 0.5);
        // The white id covers part of the disc, so the centre of the remaining pixels is only
        // close to the disc's own, hence the margin.
        EXPECT_NEAR(Centre(turned, blue).first, 1.0 - blueX, 0.05) << "columns turn too";
        (void)redX;
    }
}

TEST(BattlefieldPicture, BulletsShowWhereTheyFlyForEachSeat) {
    const Platform::Render::TextEngine text;
    const Platform::Render::Rgba yellow{255, 230, 51, 255};
    for (const auto& [width, height] : {std::pair{270, 480}, std::pair{540, 960}}) {
        SCOPED_TRACE(width);
        BattlefieldFrame frame;
        // Field, castles and caption are drawn even without Units, so this also shows that none of
        // them comes close to the bullet's yellow.
        EXPECT_EQ(Centre(DrawBattlefield(frame, width, height, text), yellow).first, -1.0) << "no bullet, no dot";
        // Near Blue's side, in the left columns.
        frame.Bullets = {{1.0f, 1.5f, 0.0f}};
        // At 540 x 960 the dot lies near (0.28, 0.75), and near (0.72, 0.25) for the Red seat.
        const auto [x, y] = Centre(DrawBattlefield(frame, width, height, text), yellow);
        EXPECT_GT(y, 0.5);
        EXPECT_LT(x, 0.5);
        frame.Bottom = Logic::Team::Red;
        const auto [tx, ty] = Centre(DrawBattlefield(frame, width, height, text), yellow);
        EXPECT_LT(ty, 0.5) << "a red seat sees it on the far half";
        EXPECT_NEAR(tx, 1.0 - x, 0.05);
    }
}

}  // namespace
}  // namespace ORV::Battle::Render
