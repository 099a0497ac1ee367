#include <doctest/doctest.h>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "game/session/TutorialFlags.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Armor.h"
#include "tables/Weapon.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The hangar of a player with a few pieces in the bag, in a language chosen once the game has started.
struct HangarIn : InHangar {
    explicit HangarIn(std::string_view language) {
        UseLanguage(language);
        for (const std::string_view row : {"PulseBlue", "ScatterBlue"}) NewPlayer::Give(tables::Weapon::kTable, row);
        NewPlayer::Give(tables::Armor::kTable, "AlloyBlue");
    }

    /// How far the node's middle lies right of the screen's.
    static float RightOfMiddle(const Handle<Node>& root, std::string_view name) {
        return Named<UiRect>(root, name).ScreenRect().Center().x - 360.f;
    }
};

}  // namespace

TEST_CASE("in Arabic the equipment page stands as in a mirror, and its item cells keep their own look") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        HangarIn hangar(arabic ? "AR" : "English");
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        const Handle<Node> page = hangar.Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon)->GetNode();
        hangar.game.RunSeconds(1);
        // What English has on the left, Arabic has on the right.
        const float side = arabic ? 1.f : -1.f;
        CHECK(side * HangarIn::RightOfMiddle(page, "WeaponPos") > 200.f);
        CHECK(side * HangarIn::RightOfMiddle(page, "LeftWingmanPos") < -200.f);
        CHECK(side * HangarIn::RightOfMiddle(page, "Btn_Replace") > 0.f);
        CHECK(side * HangarIn::RightOfMiddle(page, "Atk") > 0.f);
        CHECK(side * HangarIn::RightOfMiddle(page, "Toggle_0") > 200.f);
        CHECK(side * HangarIn::RightOfMiddle(page, "Btn_Merge") < -200.f);
        // The bag fills its rows from the reading side, and a cell's level stays in its bottom-right corner.
        const Handle<Node> row = page->FindDescendant("Cell 0 to 4");
        REQUIRE(row);
        CHECK(side * (HangarIn::RightOfMiddle(row, "P0") - HangarIn::RightOfMiddle(row, "P1")) > 0.f);
        const Rect cell = Named<UiRect>(row, "P0").ScreenRect();
        const Rect level = Named<UiRect>(row->FindDescendant("P0"), "TextEquipLv").ScreenRect();
        CHECK(level.Max().x > cell.Center().x);
        const std::vector<std::string> faults = WindowFaults(*page);
        CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(arabic ? "EquipPage-AR" : "EquipPage-English");
    }
}

TEST_CASE("the plane change is named beside the suits, and the forge's dot keeps off its name in every reading") {
    for (const std::string_view language : {"English", "JA", "AR"}) {
        CAPTURE(language);
        HangarIn hangar(language);
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        const Handle<Node> page = hangar.Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon)->GetNode();
        hangar.game.RunSeconds(1);
        const Handle<Node> change = page->FindDescendant("Btn_Replace");
        REQUIRE(change);
        CHECK(Named<engine::Text>(change, "Label").GetText() == Localizer::Get("Equip_Planes"));
        const Handle<Node> forge = page->FindDescendant("Btn_Merge");
        REQUIRE(forge);
        const Handle<Node> dot = forge->FindDescendant("Mark_Hint");
        dot->SetActive(true);
        hangar.game.Step(1);
        const Rect name = Named<UiRect>(forge, "Label").ScreenRect();
        const Rect mark = dot->GetComponent<UiRect>()->ScreenRect();
        CHECK_FALSE(name.Overlaps(mark));
        // The name still has the room that its word takes at its own size.
        const auto& label = Named<engine::Text>(forge, "Label");
        CHECK(label.BestFitSizeOf(label.GetText()) >= 18.f);
    }
}
