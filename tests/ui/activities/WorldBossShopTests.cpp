#include <doctest/doctest.h>

#include "data/activities/WorldBossConversion.h"
#include "data/items/ItemType.h"
#include "engine/ui/text/Text.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/worldboss/WorldBossShop.h"

namespace {

/// The two panels as the world-boss window holds them, in the week `week`, with `coins` world-boss coins.
struct Shop {
    NewPlayer game;
    Handle<Node> root;
    Shop(int week, int coins) {
        game.Start();
        *SessionFlags::IsUseTcp = false;
        Manager<WorldBossWeek>().GetWorldBossWeekIndex(week);
        NewPlayer::Give(ItemType::eWorldBossCoin, coins - NewPlayer::CountOf(ItemType::eWorldBossCoin));
        root = game.Spawn(R"xml(<Node name="WorldBoss"><Canvas/><Include path="Menu/WorldBoss/Panel_Redeem"/>
            <Include path="Menu/WorldBoss/Panel_Redeem_More"/></Node>)xml");
        game.RunSeconds(0.3);
    }
    ~Shop() { *SessionFlags::IsUseTcp = true; }

    Handle<Panel_RedeemSAComponent> List() const {
        return root->FindDescendant("Panel_Redeem")->GetComponent<Panel_RedeemSAComponent>();
    }
    Handle<Panel_Redeem_MoreSAComponent> More() const {
        return root->FindDescendant("Panel_Redeem_More")->GetComponent<Panel_Redeem_MoreSAComponent>();
    }
    Handle<Redeem_ItemSAComponent> Row(int position) const {
        const Handle<Node> row = List()->Redeem_ItemList->FindDescendant(std::to_string(position));
        return row ? row->GetComponent<Redeem_ItemSAComponent>() : nullptr;
    }
};

}  // namespace

TEST_CASE("the coin shop's rows show the week's shelf, and a purchase lowers the purchases left") {
    // Week 5 is the second shelf: gold at 20 coins, materials, an epic key at 400, and two goods of its own.
    Shop shop(5, 100);
    const auto goods = WorldBossShelfOfWeek();
    REQUIRE(goods.size() == 5);
    goods[0]->mRemainConversionCount_ = 2;
    goods[1]->mRemainConversionCount_ = 0;
    shop.List()->Init();
    shop.game.RunSeconds(0.3);
    const auto gold = shop.Row(0);
    const auto spent = shop.Row(1);
    const auto epic = shop.Row(2);
    REQUIRE(gold);
    REQUIRE(spent);
    REQUIRE(epic);
    CHECK(gold->Btn_Redeem->GetNode().IsActiveSelf());
    CHECK(gold->Text_BossCoin_Own->GetText() == "<color=#00FF00>100</color>");
    // Nothing left: both the not-enough button and the redeemed mark, and no buy button.
    CHECK(spent->Btn_RedeemNot->IsActiveSelf());
    CHECK(spent->Btn_Redeemed->IsActiveSelf());
    CHECK_FALSE(spent->Btn_Redeem->GetNode().IsActiveSelf());
    CHECK(epic->Text_BossCoin_Own->GetText() == "<color=#FF0000>100</color>");
    CHECK(Panel_RedeemSAComponent::HasConversionItem());
    const std::vector<std::string> faults = WindowFaults(*shop.root);
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "Panel_Redeem.png");

    // The world-boss window shows the quantity panel over the list when a row asks for it.
    const auto more = shop.More();
    more->GetNode().SetActive(true);
    shop.game.Step();
    more->RefreshExchangeMoreUI(0);
    CHECK(more->MaxCount() == 2);
    more->EndEdit("7");
    CHECK(more->MoreCount() == 2);
    more->EndEdit("x");
    CHECK(more->MoreCount() == 1);
    more->Maximum();
    shop.game.Step();
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "Panel_Redeem_More.png");
    more->Buy();
    shop.game.Step();
    CHECK(goods[0]->mRemainConversionCount_ == 0);
    CHECK(gold->Btn_Redeemed->IsActiveSelf());
    CHECK_FALSE(more->GetNode().IsActiveSelf());
    // A position past the shelf leaves the panel as it was.
    more->RefreshExchangeMoreUI(9);
    CHECK(more->MaxCount() == 2);
}

TEST_CASE("the coin shop hides evolution cores before the hard stages, and the other rows keep their places") {
    // Week 2 is the third shelf, whose last good is two evolution cores at 120.
    Shop shop(2, 50);
    Running<PlayerProgress>().mAchieveStage_ = 3;
    shop.List()->Init();
    shop.game.RunSeconds(0.3);
    CHECK(shop.Row(3));
    CHECK_FALSE(shop.Row(4));
    // A price of 50 coins buys one lot of 30, not two.
    shop.More()->GetNode().SetActive(true);
    shop.More()->RefreshExchangeMoreUI(1);
    CHECK(shop.More()->MaxCount() == 1);
}
