/*
 * Opens the hangar's small item window in a running game and reads back what it shows for a bag
 * item, for idle gold and for a piece of equipment. Items go through one helper that creates the
 * window, fills it and lets it settle, while equipment has its own entry point, so that test
 * repeats the steps itself. Between them the tests close the window by its button, by a tap beside
 * the panel and by the back key.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/sync/IdleGold.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

Handle<UI_Material_Popup> OpenFor(Journey& game, const std::shared_ptr<BaseItemData>& item, bool showCount) {
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName);
    REQUIRE(popup);
    popup->InitWithData(item, showCount);
    game.RunSeconds(0.4);
    return popup;
}

// Reads the node's own switch. The name must exist in the window, since the search result is used
// unchecked.
bool Shown(const Handle<UI_Material_Popup>& popup, std::string_view node) {
    return popup->GetNode().FindDescendant(node)->IsActiveSelf();
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "an item tells its name and count, a pilot's material sits in the pilot frame") {
    auto popup = OpenFor(game, ItemData::Create(ItemType::eMaterialWeapon, 12), true);
    CHECK(game.Read("UI_Material_Popup/Text_TMP_MaterialNum") == "Owned: 12");
    CHECK(Shown(popup, "Icon_Material"));
    CHECK_FALSE(Shown(popup, "Icon_Pilot"));
    CHECK_FALSE(Shown(popup, "Bg_OfflineCoin"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MaterialPopup");
    game.Tap("UI_Material_Popup/Btn_Material_Close");
    // The first window must be gone before the next opens, because both are read through the same
    // node paths.
    game.WaitUntilGone(UI_Material_Popup::kName);

    popup = OpenFor(game, ItemData::Create(ItemType::eMaterialPilot2, 4), false);
    CHECK(Shown(popup, "Icon_Pilot"));
    CHECK_FALSE(Shown(popup, "Icon_Material"));
    CHECK(game.Read("UI_Material_Popup/Text_TMP_MaterialNum").empty());
    // A tap beside the panel closes it as well.
    game.Tap("UI_Material_Popup/Panel");
    game.WaitUntilGone(UI_Material_Popup::kName);
}

TEST_CASE_FIXTURE(InHangar, "an hour of idle gold is worth the reached stage's hourly gold times its count") {
    const auto popup = OpenFor(game, ItemData::Create(ItemType::eGold_Hour, 3), true);
    CHECK(Shown(popup, "Bg_OfflineCoin"));
    // Rate and text format both come from the game, so retuning a stage's gold does not break
    // this; only the factor 3, the item's count, is fixed here.
    CHECK(game.Read("UI_Material_Popup/Text_TMP_CoinNum") ==
          Counts::CountText(3 * Running<IdleGold>().GetCurStageGoldCountPerHour()));
}

TEST_CASE_FIXTURE(InHangar, "a piece of equipment shows its name and description, and never a count") {
    const auto piece = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 3);
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName);
    popup->InitWithEquipData(piece);
    game.RunSeconds(0.4);
    CHECK(game.Read("UI_Material_Popup/Text_TMP_MaterialName") == piece->mName_());
    CHECK(game.Read("UI_Material_Popup/Text_TMP_Desc") == piece->mDescription_());
    CHECK(game.Read("UI_Material_Popup/Text_TMP_MaterialNum").empty());
    game.PressBack();
    game.WaitUntilGone(UI_Material_Popup::kName);
}
