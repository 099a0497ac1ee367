#include <doctest/doctest.h>

#include "engine/text/DigitShapes.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/ShapedText.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

/// Every glyph and every measure of the characters, as text, so that a difference shows where it lies.
std::string Described(const ShapedText& text) {
    std::string described;
    for (const ShapedText::Character& character : text.Characters()) {
        described += fmt::format("[{} {} {} {} {}", static_cast<uint32_t>(character.code), character.advance,
                                 character.glyphCount, character.startsCluster, character.level);
        for (const ShapedText::Glyph& glyph : text.GlyphsOf(character)) {
            described +=
                fmt::format(" {}:{}@{},{}", fmt::ptr(glyph.id.font), glyph.id.index, glyph.offset.x, glyph.offset.y);
        }
        described += "]";
    }
    return described;
}

}  // namespace

TEST_CASE("numbers look the same whether the shaper sets them or single digits are put together") {
    TestEngine game;
    for (const std::string_view language : {"en", "zh-Hans", "ar"}) {
        Use<FontLibrary>().SetLanguage(std::string(language));
        for (const bool bold : {false, true}) {
            // The installed fonts set digits apart, so this way is taken.
            CHECK(Use<DigitShapes>().PutsTogether(bold));
            for (int number = 0; number < 1000; number += 7) {
                for (const std::string& text : {std::to_string(number), fmt::format("{:03}", number)}) {
                    CAPTURE(language);
                    CAPTURE(text);
                    CAPTURE(bold);
                    const RichText plain = RichText::Plain(text);
                    CHECK(Described(ShapedText(plain, bold)) == Described(ShapedText::ThroughShaper(plain, bold)));
                }
            }
        }
    }
    // Tags of weight and colour, and what is not a digit, take the shaper's way or agree with it.
    for (const std::string_view text : {"<b>12</b>34", "<color=#FF0000>5</color>67", "1 2", "12a", "١٢٣", ""}) {
        CAPTURE(text);
        const RichText rich = RichText::Parse(text);
        CHECK(Described(ShapedText(rich, false)) == Described(ShapedText::ThroughShaper(rich, false)));
    }
}
