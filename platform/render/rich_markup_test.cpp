/*
 * Feeds sample strings through the conversion and compares the markup exactly, then has Pango
 * parse each result of the table. The second check matters because markup can match the expected
 * text and still be something Pango refuses. A separate test covers inline sprites, whose names
 * are returned beside the markup.
 */
#include "platform/render/rich_markup.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>

namespace Platform::Render {
namespace {

TEST(RichMarkup, TagsBecomeSpansAndEverythingElseStaysText) {
    struct Case {
        const char* Text;
        bool Rich;
        const char* Markup;
    };
    // In the row with the quoted script tag, the colour tag already ends at the first '>', which
    // leaves a single quote as its value. That is no colour, so the tag becomes text, and so do
    // the unknown tag and the characters after it.
    const Case cases[] = {
        {"a < b & c", false, "a &lt; b &amp; c"},
        {"<b>x</b>", false, "&lt;b&gt;x&lt;/b&gt;"},
        {"<b>Gold</b> <i>x</i>", true, "<b>Gold</b> <i>x</i>"},
        {"<color=red>hit</color>", true, "<span foreground=\"red\">hit</span>"},
        {"<color=#FF000080>x</color>", true, "<span foreground=\"#FF0000\" fgalpha=\"50%\">x</span>"},
        // Alpha bytes below 3 would round to "0%", which Pango refuses.
        {"<color=#FFD7D702>x</color>", true, "<span foreground=\"#FFD7D7\" fgalpha=\"1%\">x</span>"},
        {"<color=#FFD7D700>x</color>", true, "<span foreground=\"#FFD7D7\" fgalpha=\"1%\">x</span>"},
        {"<size=20>big</size>", true, "<span size=\"20480\">big</span>"},
        {"<link=shop>Open</link>", true, "<span underline=\"single\">Open</span>"},
        // Unclosed tags close at the end; stray closers and unknown tags are text.
        {"<b>open", true, "<b>open</b>"},
        {"x</i>", true, "x&lt;/i&gt;"},
        {"<blink>x", true, "&lt;blink&gt;x"},
        {"<color=#12zz56>x</color>", true, "&lt;color=#12zz56&gt;x&lt;/color&gt;"},
        {"<color=nocolour>x</color>", true, "&lt;color=nocolour&gt;x&lt;/color&gt;"},
        {"<color=\"><script>\">x", true, "&lt;color=&quot;&gt;&lt;script&gt;&quot;&gt;x"},
        {"<size=-3>x</size>", true, "&lt;size=-3&gt;x&lt;/size&gt;"},
        {"1 < 2", true, "1 &lt; 2"},
    };
    for (const Case& c : cases) {
        const std::string markup = ToPangoMarkup(c.Text, c.Rich).Markup;
        EXPECT_EQ(markup, c.Markup) << c.Text;
        // GLib expects the error pointer to be null before the call; when parsing fails it is set,
        // and the caller has to free it.
        GError* error = nullptr;
        EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) << c.Text;
        if (error != nullptr) g_error_free(error);
    }
}

TEST(RichMarkup, SpritesLeaveOnePlaceholderEachInOrder) {
    // Uses both ways to write a sprite: a quoted name attribute, which loses its quotes, and a
    // bare value, which is kept as the string "3".
    const RichMarkup markup = ToPangoMarkup("Pay <sprite name=\"gold\"> or <sprite=3>", true);
    EXPECT_EQ(markup.Markup, "Pay " + std::string(SpritePlaceholder) + " or " + std::string(SpritePlaceholder));
    EXPECT_EQ(markup.Sprites, (std::vector<std::string>{"gold", "3"}));
}

}  // namespace
}  // namespace Platform::Render
