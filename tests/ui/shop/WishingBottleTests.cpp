#include <doctest/doctest.h>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "ui/shop/UI_WishingBottle.h"

namespace {

/// How many of the label's lines end inside a parenthesis.
int ParenthesesSplitAcrossLines(const Text& label) {
    const auto& characters = label.Shaped().Characters();
    int open = 0, split = 0;
    for (const TextLayout::Line& line : label.Layout().lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t code = characters[i].code;
            if (code == U'(' || code == U'\uFF08') ++open;
            if ((code == U')' || code == U'\uFF09') && open > 0) --open;
        }
        if (open > 0) ++split;
    }
    return split;
}

}  // namespace

// A wish makes its pieces three times as likely, which as a bare "300%" reads as a chance over certainty on a paid
// draw: each language says the multiple in its own words.
TEST_CASE("the wishing bottle says that a wish makes its pieces three times as likely, in every language") {
    struct Case {
        std::string_view language, threeTimes;
    };
    for (const Case& c : {Case{"English", "three times as often"}, Case{"JA", "3倍"}, Case{"AR", "بثلاثة أضعاف"},
                          Case{"Chinese", "3倍"}, Case{"TW", "3倍"}, Case{"KO", "3배"}, Case{"DE", "dreimal so oft"},
                          Case{"FR", "trois fois plus"}, Case{"ES", "el triple"}, Case{"IT", "tre volte più"},
                          Case{"PT", "três vezes mais"}, Case{"RU", "втрое чаще"}, Case{"ID", "tiga kali lebih"},
                          Case{"TR", "üç katı"}}) {
        CAPTURE(c.language);
        NewPlayer game;
        UseLanguage(c.language);
        game.Start("Scene_MainMenu");
        const auto window = UI_Manager::Open<UI_WishingBottle>();
        REQUIRE(window);
        game.RunSeconds(0.5);
        const Handle<Text> rate = window->GetNode().FindDescendant("Text_Desc_Rate")->GetComponent<Text>();
        const std::string said = rate->GetText();
        CHECK_MESSAGE(said.find(c.threeTimes) != std::string::npos, said);
        // Read at the window's text size, whole, and with its parenthesis on one line.
        const Handle<Text> hint = window->GetNode().FindDescendant("Text_PickHint")->GetComponent<Text>();
        CHECK(rate->Layout().fontSize >= hint->Style().size - 2.f);
        CHECK_FALSE(rate->Overflows());
        CHECK(ParenthesesSplitAcrossLines(*rate) == 0);
    }
}
