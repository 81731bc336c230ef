/*
 * Draws one battle frame with cairo from back to front: ground, checkered cells, middle line,
 * castle bands, units with their bars and labels, bullets, and the caption last. The cell size is
 * worked out first and most other measures are shares of it, so the picture scales with width and
 * height. Units and bullets go through one conversion from logic cells to pixels, which also turns
 * the field for a Red seat. The frame is only read, and the units it points to must stay alive
 * during the call.
 */
#include "battle/render/battlefield_picture.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ORV::Battle::Render {

namespace {

struct Rgb {
    double R, G, B;
};

// The default branch gives grey to Mob and to numbers outside the enum.
Rgb TeamColour(Logic::Team team) {
    switch (team) {
        case Logic::Team::Blue: return {0.24, 0.55, 1.0};
        case Logic::Team::Red: return {0.9, 0.24, 0.24};
        default: return {0.6, 0.6, 0.6};
    }
}

// Draws in the source colour that is set, so callers set it first. When centred, x and y are the
// middle of the text, otherwise its top left corner. A current point stays behind in the context.
void Write(cairo_t* cairo, const Platform::Render::TextEngine& text, const std::string& line, double x, double y, float size,
           bool centred) {
    Platform::UI::TextStyle style;
    style.FontSize = size;
    style.Bold = true;
    Platform::Render::LayoutHandle layout = text.LayoutFor(cairo, line, style);
    const Platform::Math::Vector2 extent = Platform::Render::TextEngine::Size(layout.get());
    cairo_move_to(cairo, centred ? x - extent.X / 2 : x, centred ? y - extent.Y / 2 : y);
    pango_cairo_show_layout(cairo, layout.get());
}

}  // namespace

Platform::Render::Picture DrawBattlefield(const BattlefieldFrame& frame, int width, int height,
                                          const Platform::Render::TextEngine& text) {
    Platform::Render::Picture picture(width, height);
    cairo_t* cairo = cairo_create(picture.Surface());
    cairo_set_source_rgb(cairo, 0.12, 0.16, 0.12);
    cairo_paint(cairo);

    // At least one column and one row, since both are divisors below.
    const int columns = std::max(frame.Columns, 1);
    const int rows = std::max(frame.Rows, 1);
    // A band above and below for the castles; cells square, the field centred.
    const double band = height * 0.08;
    // At 540 x 960 with 6 x 10 cells the band is 76.8; the width allows 90 per cell and the height
    // 80.64, so cell is 80.64, left is 28.08 and top is 76.8.
    const double cell = std::min(width / static_cast<double>(columns), (height - 2 * band) / rows);
    const double left = (width - cell * columns) / 2;
    const double top = band + ((height - 2 * band) - cell * rows) / 2;
    // Logic row 0 is Blue's side; a Red seat sees the field turned round.
    const bool turned = frame.Bottom == Logic::Team::Red;
    // Gives the pixel at the centre of a logic cell; fractions work too, as bullets need. At 540 x
    // 960, column 1 of row 1 lands at (149.04, 762.24) for a Blue seat and at (390.96, 197.76) for
    // a Red one.
    auto toPicture = [&](double column, double row) {
        const double x = turned ? columns - 1 - column : column;
        const double y = turned ? row : rows - 1 - row;
        return std::pair{left + (x + 0.5) * cell, top + (y + 0.5) * cell};
    };

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool dark = (r + c) % 2 == 0;
            cairo_set_source_rgb(cairo, dark ? 0.2 : 0.24, dark ? 0.32 : 0.36, dark ? 0.2 : 0.24);
            cairo_rectangle(cairo, left + c * cell, top + r * cell, cell, cell);
            cairo_fill(cairo);
        }
    }
    // The middle line between the halves.
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.4);
    cairo_set_line_width(cairo, std::max(1.0, cell * 0.03));
    cairo_move_to(cairo, left, top + rows * cell / 2);
    cairo_line_to(cairo, left + columns * cell, top + rows * cell / 2);
    cairo_stroke(cairo);

    const float label = static_cast<float>(std::clamp(cell * 0.22, 6.0, 64.0));
    for (const Logic::Team team : {Logic::Team::Blue, Logic::Team::Red}) {
        const bool bottom = team == frame.Bottom;
        const Rgb colour = TeamColour(team);
        // The bands use the team colour at 0.6, which keeps them apart from the unit discs.
        cairo_set_source_rgb(cairo, colour.R * 0.6, colour.G * 0.6, colour.B * 0.6);
        cairo_rectangle(cairo, left, bottom ? height - band : 0, columns * cell, band);
        cairo_fill(cairo);
        const std::optional<std::int32_t> hp = team == Logic::Team::Blue ? frame.BlueCastleHp : frame.RedCastleHp;
        std::string line = team == Logic::Team::Blue ? "Blue castle" : "Red castle";
        if (hp) line += " " + std::to_string(*hp);
        cairo_set_source_rgb(cairo, 1, 1, 1);
        Write(cairo, text, line, width / 2.0, bottom ? height - band / 2 : band / 2, static_cast<float>(band * 0.4), true);
    }
    if (frame.Units != nullptr) {
        for (const Logic::UnitHandle handle : frame.Units->Units) {
            const Logic::BattleUnit* unit = frame.Units->Get(handle);
            // Handles that give no unit and units without hit points are skipped.
            if (unit == nullptr || unit->Hp <= 0) continue;
            const auto [x, y] = toPicture(unit->LogicPosition.X, unit->LogicPosition.Y);
            const Rgb colour = TeamColour(unit->Team);
            const double radius = cell * 0.38;
            cairo_new_path(cairo);  // no line from the last text's position
            cairo_arc(cairo, x, y, radius, 0, 2 * M_PI);
            cairo_set_source_rgb(cairo, colour.R, colour.G, colour.B);
            // Preserve keeps the circle as the current path, so the stroke below can draw its rim.
            cairo_fill_preserve(cairo);
            cairo_set_source_rgb(cairo, 0.05, 0.05, 0.05);
            cairo_set_line_width(cairo, std::max(1.0, cell * 0.03));
            cairo_stroke(cairo);
            cairo_set_source_rgb(cairo, 1, 1, 1);
            Write(cairo, text, std::to_string(unit->UniqId), x, y, label, true);
            // Hit points: a bar above the disc, green over red.
            const double full = std::max(1, unit->FullHp());
            // full is at least 1, so there is no division by zero. The clamp keeps the green
            // inside the bar: 250 of 200 hit points still gives a share of 1.
            const double share = std::clamp(unit->Hp / full, 0.0, 1.0);
            const double barWidth = cell * 0.8, barHeight = std::max(2.0, cell * 0.08);
            cairo_set_source_rgb(cairo, 0.7, 0.1, 0.1);
            // With a bar height of 0.08 cells the top edge lies 0.38 + 0.12 = 0.5 cells above the
            // centre, right at the cell's border.
            cairo_rectangle(cairo, x - barWidth / 2, y - radius - barHeight * 1.5, barWidth, barHeight);
            cairo_fill(cairo);
            cairo_set_source_rgb(cairo, 0.2, 0.9, 0.2);
            cairo_rectangle(cairo, x - barWidth / 2, y - radius - barHeight * 1.5, barWidth * share, barHeight);
            cairo_fill(cairo);
            if (unit->BuffCount > 0) {
                cairo_set_source_rgb(cairo, 1.0, 0.85, 0.1);
                Write(cairo, text, "+" + std::to_string(unit->BuffCount), x + radius * 0.6, y + radius * 0.2, label * 0.8f, false);
            }
        }
    }
    // Bullets over the units they fly past: a yellow dot with a dark rim.
    for (const Platform::Math::Vector3& at : frame.Bullets) {
        const auto [x, y] = toPicture(at.X, at.Y);
        cairo_new_path(cairo);
        // At least two pixels, so a bullet still shows in a small picture.
        cairo_arc(cairo, x, y, std::max(2.0, cell * 0.1), 0, 2 * M_PI);
        cairo_set_source_rgb(cairo, 1.0, 0.9, 0.2);
        cairo_fill_preserve(cairo);
        cairo_set_source_rgb(cairo, 0.2, 0.15, 0.0);
        cairo_set_line_width(cairo, 1.0);
        cairo_stroke(cairo);
    }
    cairo_set_source_rgb(cairo, 1, 1, 1);
    Write(cairo, text, "round " + std::to_string(frame.Round) + "  frame " + std::to_string(frame.Frame), 8, band + 4,
          static_cast<float>(std::max(8.0, band * 0.3)), false);
    // cairo_create took a reference to the surface; it is given back before the picture leaves.
    cairo_destroy(cairo);
    return picture;
}

}  // namespace ORV::Battle::Render
