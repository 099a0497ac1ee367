#include <doctest/doctest.h>

#include "data/items/ItemType.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/hangar/UI_Equip_Popup.h"

namespace {

std::string MaterialLine(const UI_Equip_Popup& window) {
    return window.GetNode().FindDescendant("Text_TMP_MaterialName")->GetComponent<Text>()->GetText();
}

}  // namespace

// A cost that the player cannot meet reds the count held, and the line keeps its language's own punctuation: the
// Japanese colon is full width, as on every other label of that language.
TEST_CASE("a piece's material line short of parts reds the count held and keeps the language's colon") {
    struct Case {
        std::string_view language, line;
    };
    for (const Case& c : {Case{"English", "Weapon Parts: <color=#FF0000>0</color>/1"},
                          Case{"JA", "武器パーツ：<color=#FF0000>0</color>/1"},
                          Case{"Chinese", "武器零件：<color=#FF0000>0</color>/1"}}) {
        CAPTURE(c.language);
        NewPlayer game;
        UseLanguage(c.language);
        game.Start("Scene_MainMenu");
        const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
        const auto window = UI_Manager::Open<UI_Equip_Popup>();
        REQUIRE(window);
        window->InitWithData(piece, EquipGoodPos::eNone);
        game.RunSeconds(0.5);
        CHECK(MaterialLine(*window) == c.line);
        // With the part held, the line is the language's own format, unmarked.
        NewPlayer::Give(ItemType::eMaterialWeapon, 1);
        window->Close();
        game.RunSeconds(0.5);
        const auto again = UI_Manager::Open<UI_Equip_Popup>();
        again->InitWithData(piece, EquipGoodPos::eNone);
        game.RunSeconds(0.5);
        CHECK(MaterialLine(*again).find("<color") == std::string::npos);
    }
}
