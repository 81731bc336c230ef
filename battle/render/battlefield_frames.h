#pragma once
// Writes pictures of one client's battlefield as the battle runs (battle_sim --render): every
// `every` frames of each round, DIR/round<R>_frame<F>.png, drawn as that client's seat sees
// the field. Made for the headless battle's per-frame look at the field; it only reads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "battle/controllers/field_snapshot.h"

namespace ORV::Battle::Render {

using FrameHook = std::function<void(std::size_t client, std::int32_t round, std::int32_t frame, const Logic::FieldSnapshot& field)>;

// `written` counts the pictures; a picture that can't be written throws std::runtime_error.
FrameHook BattlefieldFrameWriter(std::filesystem::path folder, std::size_t seat, std::int32_t every,
                                 std::shared_ptr<std::size_t> written, int width = 540, int height = 960);

}  // namespace ORV::Battle::Render
