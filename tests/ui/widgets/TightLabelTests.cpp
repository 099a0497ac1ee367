#include <doctest/doctest.h>

#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "support/game/NewPlayer.h"
#include "support/ui/Layouts.h"
#include "support/ui/WindowCheck.h"

namespace {

/// A small label of a cell or badge, and the text that it shows: a key's, filled with the widest figures that a
/// player meets, or else the widest name that a player may take.
struct Tight {
    std::string_view prefab;
    std::string_view label;
    std::string_view key = {};
};

/// As many wide letters as the name field takes.
constexpr std::string_view kLongestName = "WWWWWWWWWWWWWWWWWWWWWWWW";

constexpr Tight kTight[] = {
    {"Homeland/ForgeAllCannon", "Lv", "Homeland_CannonLevel"},
    {"Homeland/Defence/CannonCell", "Lv", "Homeland_CannonLevel"},
    {"Windows/Holidays/UI_Holiday_Christmas", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_ChineseNewYear", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_FirstBirthday", "Bg_FirstBirthday_5th/Label", "Holiday_BestValue"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Normal"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Silver"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Gold"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Super"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Normal"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Super"},
};

}  // namespace

TEST_CASE("the small labels of cells and badges, and the longest name, read at a legible size in every language") {
    NewPlayer game;
    game.Start();
    for (const Tight& tight : kTight) {
        CAPTURE(tight.prefab);
        const Handle<Node> holder = game.Spawn(
            Format(R"xml(<Node name="Holder" size="720 1280" active="false"><Canvas/><Include path="{0}"/></Node>)xml",
                   tight.prefab));
        KeepOnlyLayout(*holder);
        holder->SetActive(true);
        game.Step();
        const Handle<Node> label = FindLabel(*holder, tight.label);
        REQUIRE(label);
        ShowWithParents(label);
        for (const std::string& language : Localizer::GetLanguages()) {
            CAPTURE(language);
            Localizer::SetLanguage(language);
            Localizer::InitDestFinder();
            game.Step();
            label->GetComponent<Text>()->SetText(tight.key.empty() ? std::string(kLongestName)
                                                                   : Format(Localizer::Get(tight.key), 20, 30));
            game.Step();
            const std::vector<std::string> faults = WindowFaults(*label);
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        }
        holder->Destroy();
        Localizer::SetLanguage("English");
        Localizer::InitDestFinder();
    }
}
