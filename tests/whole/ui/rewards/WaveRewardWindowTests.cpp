/*
 * Opens the reward windows for a table of item types and checks what they draw. An item is shown
 * by itself in the item window, where its name is read back, and then in groups of five in the
 * got-item window; both are searched for layout faults and kept as screenshots. A second case
 * checks the height of the item window with and without the hourly gold's figure. Windows are
 * removed before the next is opened, because they are found by name.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The rewards of the events, passes, modes and the home base, as their windows hand them out.
constexpr ItemType kRewards[] = {
    ItemType::eWeekCoin,
    ItemType::eWorldBossCoin,
    ItemType::eLottoTicket,
    ItemType::eChristmasStocking,
    ItemType::eLantern,
    ItemType::eCake,
    ItemType::eAdventureStar,
    ItemType::eRemakeCard,
    ItemType::eDice,
    ItemType::eTrialFieldPoint,
    ItemType::eTrialFieldUpgradeCard,
    ItemType::eTrialFieldTicket,
    ItemType::eLuckyStone,
    ItemType::eFort,
    ItemType::eChieftain,
    ItemType::eSelfSelectCard,
    ItemType::eRandCrystalLv1,
    ItemType::eRandHomeLandMaterial,
    ItemType::eRandCannon_White,
    ItemType::eRandCannon_Orange,
    ItemType::eBooster_FireLimitation1,
    ItemType::eBooster_CannonAtk3,
    ItemType::eBooster_BossBlood2,
    ItemType::eBooster_MissileRain,
    ItemType::eDiscountsCard_Discount,
    ItemType::eHonorCard_Discount,
    ItemType::eRandMaterialPilot,
};

}  // namespace

TEST_CASE_FIXTURE(InHangar,
                  "each reward of the events, modes and home base shows its name in the item window, and is "
                  "drawn whole in both that and the got-item window") {
    // Captures the type's number, and below it the name, so a failure tells which row of the table
    // it belongs to.
    for (const ItemType type : kRewards) {
        CAPTURE(static_cast<int>(type));
        const auto item = ItemData::Create(type, 3);
        REQUIRE(item);
        CAPTURE(item->mName_());
        auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName);
        REQUIRE(popup);
        popup->InitWithData(item, true);
        game.RunSeconds(0.6);
        // Without this, an item with no name would pass the next check, as an empty label equals
        // an empty name.
        CHECK_FALSE(item->mName_().empty());
        CHECK(game.Read("UI_Material_Popup/Text_TMP_MaterialName") == item->mName_());
        // The faults found are joined one to a line as the failure's message.
        CHECK_MESSAGE(WindowFaults(popup->GetNode()).empty(), Join(WindowFaults(popup->GetNode()), "\n"));
        // The type's number in the file name keeps one item's picture from replacing another's.
        Screenshot().Keep(Format("RewardItem_{0}", static_cast<int>(type)));
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Material_Popup::kName);
        game.RunSeconds(0.3);
    }
    // The 27 rewards make six windows, starting at 0, 5, 10, 15, 20 and 25. The inner bound cuts
    // the last group to the two that are left, at 25 and 26.
    for (size_t at = 0; at < std::size(kRewards); at += 5) {
        CollectPopUps::Goods goods;
        for (size_t i = at; i < std::min(at + 5, std::size(kRewards)); ++i)
            goods.push_back(ItemData::Create(kRewards[i], 2));
        // The window is opened by the game's own collecting code and not made by name as above, so
        // its filling is tested too.
        const auto window = Manager<CollectPopUps>().ShowGotItemPop(goods);
        REQUIRE(window);
        game.RunSeconds(1.5);
        CHECK_MESSAGE(WindowFaults(window->GetNode()).empty(), Join(WindowFaults(window->GetNode()), "\n"));
        Screenshot().Keep(Format("RewardsGot_{0}", at));
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME);
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(InHangar,
                  "the item window ends under its description, or under the hourly gold's figure that it shows") {
    // One item without the gold figure and one with it, so that the same body is measured in both
    // of its heights.
    for (const ItemType type : {ItemType::eBooster_MissileRain, ItemType::eGold_Hour}) {
        CAPTURE(static_cast<int>(type));
        auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName);
        REQUIRE(popup);
        popup->InitWithData(ItemData::Create(type, 3), true);
        game.RunSeconds(0.6);
        const Node& body = *popup->GetNode().FindDescendant("Body");
        // Checked both ways: the figure's panel must show for hourly gold and must be hidden for
        // the booster.
        CHECK(body.FindDescendant("Bg_OfflineCoin")->IsActive() == (type == ItemType::eGold_Hour));
        // A body that kept room for the hidden panel would leave a tall empty strip, which this
        // limit catches.
        CHECK(TallestBareBand(body) < 40.f);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Material_Popup::kName);
        game.RunSeconds(0.3);
    }
}
