/*
 * Turns field snapshots into PNG files: the factory prepares the folder and the text engine once,
 * and the hook it returns filters calls by client and frame before drawing.
 */
#include "battle/render/battlefield_frames.h"

#include <string>

#include "battle/render/battlefield_picture.h"
#include "platform/render/text_engine.h"

namespace ORV::Battle::Render {

FrameHook BattlefieldFrameWriter(std::filesystem::path folder, std::size_t seat, std::int32_t every,
                                 std::shared_ptr<std::size_t> written, int width, int height) {
    std::filesystem::create_directories(folder);
    // std::function needs a copyable callable, so the engine sits in a shared pointer and copies
    // of the hook share it.
    auto text = std::make_shared<Platform::Render::TextEngine>();
    return [folder = std::move(folder), seat, every, written = std::move(written), width, height, text](
               std::size_t client, std::int32_t round, std::int32_t frame, const Logic::FieldSnapshot& field) {
        // A zero in every is caught before the remainder would divide by it. With every = 30,
        // frames 0, 30 and 60 are drawn.
        if (client != seat || every <= 0 || frame % every != 0) return;
        BattlefieldFrame picture;
        picture.Units = field.Units;
        picture.BlueCastleHp = field.BlueCastleHp;
        picture.RedCastleHp = field.RedCastleHp;
        picture.Bullets = field.Bullets;
        picture.Round = round;
        picture.Frame = frame;
        const auto& players = field.Units->Players;
        // A seat without a player keeps the default, Blue at the bottom.
        if (seat < players.size() && players[seat] != nullptr) picture.Bottom = players[seat]->Team;
        const std::filesystem::path file = folder / ("round" + std::to_string(round) + "_frame" + std::to_string(frame) + ".png");
        DrawBattlefield(picture, width, height, *text).WritePng(file);
        // Counted after WritePng, so a picture that threw is left out.
        if (written != nullptr) ++*written;
    };
}

}  // namespace ORV::Battle::Render
