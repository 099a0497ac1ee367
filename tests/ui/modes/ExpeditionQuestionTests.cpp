/*
 * Opens the beacon's quiz window in each of 14 languages and checks that the title contains the
 * label of the true button, ignoring case. Each pass starts a new game in its language and sets
 * English again at the end.
 */
#include <doctest/doctest.h>

#include <unicode/unistr.h>
#include <string>
#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "ui/modes/expedition/UI_Expedition_QA.h"

namespace {

// ICU lowers whole Unicode characters, so Cyrillic and accented letters are handled too, which a
// byte-by-byte conversion of UTF-8 would miss.
std::string Lowered(std::string_view text) {
    std::string lowered;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower()
        .toUTF8String(lowered);
    return lowered;
}

}  // namespace

// A beacon's title alone, over a statement and two buttons, does not tell the player that it is a quiz.
TEST_CASE("the beacon's title asks whether its statement is true, in every language") {
    for (const std::string_view language :
         {"English", "JA", "AR", "Chinese", "TW", "KO", "DE", "FR", "ES", "IT", "PT", "RU", "ID", "TR"}) {
        CAPTURE(language);
        NewPlayer game;
        // The language is chosen before the game starts, so the window's texts are in it from the
        // first frame.
        UseLanguage(language);
        game.Start();
        const auto window = UI_Manager::Open<UI_Expedition_QA>();
        REQUIRE(window);
        game.RunSeconds(0.5);
        const auto said = [&](std::string_view node) {
            return window->GetNode().FindDescendant(node)->GetComponent<Text>()->GetText();
        };
        const std::string title = said("Text_Title");
        const std::string trueAnswer =
            window->GetNode().FindDescendant("Btn_True")->FindDescendant("Label")->GetComponent<Text>()->GetText();
        // A failure prints the title itself, since the captured language alone does not show what
        // was wrong.
        CHECK_MESSAGE(Lowered(title).find(Lowered(trueAnswer)) != std::string::npos, title);
        // The language is set through a static call and not through the game object, so it is put
        // back here for whatever runs next.
        Localizer::SetLanguage("English");
    }
}
