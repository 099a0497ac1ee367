#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/OperationFrame.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "ui/draws/LuckyChestCells.h"
#include "ui/draws/UI_LuckyChest_New.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

constexpr int kChipGroup = 2;

/// The lucky chest started on the game's own server, and come to the game with the next timed refresh.
struct InLuckyChest : InHangar {
    InLuckyChest() {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("LuckyChest");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mLuckChestConfig_ != nullptr; }, 10));
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    Handle<UI_LuckyChest_New> OpenChest() {
        auto window = Open<UI_LuckyChest_New>(UI_LuckyChest_New::kName);
        game.RunSeconds(0.5);
        return window;
    }
    /// The chest with the first prize of the fifth kind chosen on the server, its cards laid out to be turned.
    Handle<UI_LuckyChest_New> OpenWithPrizeChosen() {
        auto window = OpenChest();
        window->SelectGroup(4);
        window->SelectTarget(0);
        window->Btn_Select->OnClick();
        REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
        game.RunSeconds(0.5);
        return window;
    }
    static const LuckyChestDataThirty& Board() { return Running<TimedOffers>().mLuckChestConfig_->chestdata(); }
    /// Taps a card and waits for what it gave to come up.
    void Turn(const Handle<UI_LuckyChest_New>& window, int place) {
        const int before = Board().rewardindex_size();
        window->Cards()[place]->BtnOpen->OnClick();
        REQUIRE(game.RunUntil([&] { return Board().rewardindex_size() > before; }, 10));
        game.RunSeconds(1.2);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
        game.Step(2);
    }

    std::vector<int> tips;
};

}  // namespace

TEST_CASE_FIXTURE(InLuckyChest, "the event's advert leads to the lucky chest, which asks for a prize first") {
    const auto advert = Open<UI_Adv_Activity>(UI_Adv_Activity::NAME);
    advert->InitWithType(UI_Adv_Activity::AdvActivityType::TypeLuckyChest);
    game.Step(2);
    advert->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_LuckyChest_New>() != nullptr; }, 10));
    game.RunSeconds(0.5);
    CHECK(UI_Manager::Find<UI_LuckyChest_New>()->InSelection());
}

TEST_CASE_FIXTURE(InLuckyChest, "the lucky chest's prize is chosen by kind and place, and its board shows the cards") {
    auto window = OpenChest();
    REQUIRE(window->InSelection());
    CHECK(window->Panel_Select->IsActiveSelf());
    CHECK_FALSE(window->Panel_OpenCard->IsActiveSelf());
    CHECK(window->Text_Chest_Activity->GetText().find("{0}") == std::string::npos);
    // The list of prizes is as tall as the rows of the kind shown, with no empty row below them, and the details of
    // the chosen prize start just under it.
    const Handle<Node> list = window->GetNode().FindDescendant("EquipSelectList");
    for (int group = 0; group < 5; ++group) {
        CAPTURE(group);
        window->SelectGroup(group);
        game.Step();
        float lowest = 1e9f;
        for (const Handle<Node>& cell : list->FindDescendant("Equip_Group")->Children())
            if (cell->IsActiveSelf()) lowest = std::min(lowest, cell->GetComponent<UiRect>()->ScreenRect().y);
        const Rect well = list->GetComponent<UiRect>()->ScreenRect();
        const Rect details = window->GetNode().FindDescendant("Details")->GetComponent<UiRect>()->ScreenRect();
        CHECK(lowest - well.y < 32.f);
        CHECK(well.y - details.Max().y < 24.f);
    }
    // The details of a piece run down their panel, picture, name and lines, and fill it: little of it stands bare
    // under the last line.
    window->SelectGroup(0);
    window->SelectTarget(0);
    game.Step();
    {
        const Rect details = window->GetNode().FindDescendant("Details")->GetComponent<UiRect>()->ScreenRect();
        const Rect picture = window->GetNode().FindDescendant("Item_Equip")->GetComponent<UiRect>()->ScreenRect();
        const Rect name = window->Text_EquipName->GetNode().GetComponent<UiRect>()->ScreenRect();
        const Rect lines = window->Text_EquipDesc->GetNode().GetComponent<UiRect>()->ScreenRect();
        CHECK(details.Max().y - picture.Max().y <= 40.f);
        CHECK(name.Max().y <= picture.y);
        CHECK(lines.Max().y <= name.y);
        const float lastLine = lines.Max().y - window->Text_EquipDesc->PreferredHeight();
        CAPTURE(window->Text_EquipDesc->GetText());
        CHECK(lastLine - details.y < details.height * 0.25f);
        // What it gives stands in a well of its own, across the panel and down to its foot, its lines in the middle
        // of the well rather than in a corner of it.
        const Handle<Node> well = window->GetNode().FindDescendant("Details")->FindDescendant("Stats");
        REQUIRE(well);
        const Rect stats = well->GetComponent<UiRect>()->ScreenRect();
        CHECK(stats.Max().y <= name.y);
        CHECK(stats.y - details.y <= 32.f);
        CHECK(stats.width >= details.width * 0.85f);
        CHECK(lines.Center().x == doctest::Approx(stats.Center().x).epsilon(0.01));
        CHECK(lines.Center().y == doctest::Approx(stats.Center().y).epsilon(0.01));
        CHECK(window->Text_EquipDesc->Align() == TextAlign::eCenter);
        CHECK(window->Text_EquipDesc->GetVerticalAlign() == VerticalAlign::eMiddle);
    }

    // The third chip goes as 22, and the board follows the reply.
    window->SelectGroup(kChipGroup);
    window->SelectTarget(2);
    CHECK(window->Text_EquipName->GetText() != "");
    window->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
    game.RunSeconds(0.5);
    CHECK(Board().luckychestindex() == 22);
    CHECK(Board().reward().itemid() / 1'000'000 == 5);
    CHECK(window->Panel_OpenCard->IsActiveSelf());
    CHECK(window->Cards().size() == UI_LuckyChest_New::PoolOf(Board().rewardlist()).size() + 1);
    // A choice can be replaced at once.
    game.RunSeconds(1.2);
    CHECK(window->Btn_Replace->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_Reset->GetNode().IsActiveSelf());
    CHECK(window->Text_TMP_GemNum->GetText() == "0");
    // The stone pack, with its price and its stones.
    CHECK(window->StoneGiftPack->IsActiveSelf());
    CHECK_FALSE(window->Text_Price_StoneGiftPack->GetText().empty());
    CHECK(window->StoneGiftPack_Items->ChildCount() == 1);

    // Closed and opened again, it starts on the board.
    window->Close();
    game.Step(2);
    window = OpenChest();
    CHECK_FALSE(window->InSelection());
    CHECK(window->Cards().size() > 1);
}

TEST_CASE_FIXTURE(InLuckyChest,
                  "the first card is free, a later one asks 200 gems, and the chosen prize ends the cycle") {
    auto window = OpenWithPrizeChosen();

    REQUIRE(Running<Wallet>().DiamondCount() < 200);
    Turn(window, 0);
    CHECK(window->Cards()[0]->Data() != nullptr);
    CHECK_FALSE(window->Cards()[0]->BtnOpen->IsInteractable());
    bool final = std::ranges::count(Board().rewardindex(), 0u) > 0;
    if (!final) {
        CHECK(window->Text_TMP_GemNum->GetText() == "200");
        // 199 gems and no stone: the tip, and nothing sent.
        GiveGems(199 - Running<Wallet>().DiamondCount());
        window->Cards()[1]->BtnOpen->OnClick();
        game.RunSeconds(1);
        CHECK(std::ranges::count(tips, UI_LuckyChest_New::kNotEnoughGemsTip) == 1);
        CHECK(Board().rewardindex_size() == 1);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem", true);
        GiveGems(1);
        Turn(window, 1);
        CHECK(Running<Wallet>().DiamondCount() == 0);
        final = std::ranges::count(Board().rewardindex(), 0u) > 0;
    }
    GiveGems(200 * 20);
    for (int place = 2; !final && place < static_cast<int>(window->Cards().size()); ++place) {
        Turn(window, place);
        final = std::ranges::count(Board().rewardindex(), 0u) > 0;
    }
    REQUIRE(final);
    game.RunSeconds(1.2);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyChestBoard");
    CHECK(window->Btn_Reset->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_Replace->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_Replace_CD->GetNode().IsActiveSelf());
    CheckNoDifferences(LedgerDifferences());

    // The reset keeps the count and goes back to the choice.
    const uint32_t turned = Board().opentimes();
    window->Btn_Reset->OnClick();
    window->Btn_Reset_R->OnClick();
    REQUIRE(game.RunUntil([] { return Board().luckychestindex() == -1; }, 10));
    game.Step(2);
    CHECK(window->InSelection());
    CHECK(Board().opentimes() == turned);
}

TEST_CASE_FIXTURE(InLuckyChest, "a lucky chest opened over another takes its place, and a card tapped is sent once") {
    const auto below = OpenChest();
    below->SelectGroup(kChipGroup);
    below->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
    game.RunSeconds(0.5);
    // The events hub's way to the chest opens it again, over the one open.
    const auto above = OpenChest();
    CHECK_FALSE(below);
    CHECK(UI_Manager::Find<UI_LuckyChest_New>() == above);
    Turn(above, 0);
    CHECK(Board().rewardindex_size() == 1);
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InLuckyChest, "the running total names the next tier to claim, and a tier's row claims it once") {
    // What the board shows for a count and the tiers claimed: the tier against which it counts, and the mark.
    struct Case {
        uint32_t turned;
        std::vector<uint32_t> claimed;
        std::string shown;
        float fill;
        bool mark;
    };
    const Case cases[] = {
        {12, {1, 0, 0, 0, 0}, "12/10", 1.f, true},
        {12, {1, 1, 0, 0, 0}, "12/20", 0.6f, false},
        {3, {0, 0, 0, 0, 0}, "3/5", 0.6f, false},
        {60, {1, 1, 1, 1, 1}, "60/50", 1.f, false},
    };
    LuckyChestDataThirty& board = *Running<TimedOffers>().mLuckChestConfig_->mutable_chestdata();
    board.set_luckychestindex(41);
    board.mutable_rewarditem()->set_itemid(110008);
    board.mutable_rewarditem()->set_count(5);
    for (const Case& c : cases) {
        CAPTURE(c.shown);
        board.set_opentimes(c.turned);
        board.clear_cumrewards();
        for (const uint32_t flag : c.claimed) board.add_cumrewards(flag);
        auto window = OpenChest();
        CHECK(window->Text_OpenCardCount->GetText().find(c.shown) != std::string::npos);
        CHECK(window->Bg_Fill->Fraction() == doctest::Approx(c.fill));
        CHECK(window->Mark_Hint_OpenCard->IsActiveSelf() == c.mark);
        window->Close();
        game.Step(2);
    }

    // On the server's own board: five cards turned reach the first tier, which its row then claims.
    board.Clear();
    board.set_luckychestindex(-1);
    auto window = OpenChest();
    window->SelectGroup(4);
    window->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
    GiveGems(200 * 20);
    for (int place = 0; Board().opentimes() < 5; ++place) {
        if (std::ranges::count(Board().rewardindex(), 0u)) {
            window->Btn_Reset_R->OnClick();
            REQUIRE(game.RunUntil([] { return Board().luckychestindex() == -1; }, 10));
            window->Btn_Select->OnClick();
            REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
            game.Step(2);
            place = 0;
        }
        Turn(window, place);
    }
    window->Bg_OpenCardCount->OnClick();
    game.Step(2);
    CHECK(window->Bg_FlopReward->IsActiveSelf());
    CHECK_FALSE(window->Bg_RewardPreview->IsActiveSelf());
    REQUIRE(window->TierRows().size() == 5);
    CHECK(window->TierRows()[0]->CanClaim());
    CHECK_FALSE(window->TierRows()[1]->CanClaim());
    CHECK(window->TierRows()[1]->Btn_ClaimNo->IsActiveSelf());
    const int gold = Running<Wallet>().GoldCount();
    window->TierRows()[0]->Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([] { return Board().cumrewards(0) != 0; }, 10));
    game.RunSeconds(0.5);
    CHECK(window->TierRows()[0]->Text_Completed->IsActiveSelf());
    CHECK_FALSE(window->TierRows()[0]->Btn_Claim->GetNode().IsActiveSelf());
    CHECK(Running<Wallet>().GoldCount() == gold + 20000);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    CheckNoDifferences(LedgerDifferences());
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyChestTiers");

    // The preview lists each prize of the pool once.
    window->Btn_Preview->OnClick();
    game.Step(2);
    CHECK(window->Bg_RewardPreview->IsActiveSelf());
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyChestPreview");
}

TEST_CASE_FIXTURE(InLuckyChest, "the stones' plus sign shows where stones come from, and the pack's way lights it") {
    auto window = OpenChest();
    window->SelectGroup(kChipGroup);
    window->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return Board().luckychestindex() != -1; }, 10));
    game.RunSeconds(1.2);
    REQUIRE(window->Panel_OpenCard->IsActiveSelf());
    game.Tap("Btn_Stone_Add");
    game.Step(2);
    CHECK(window->Panel_Menu->GetNode().IsActiveSelf());
    CHECK(window->Bg_WaysToObtain->IsActiveSelf());
    CHECK_FALSE(window->Bg_FlopReward->IsActiveSelf());
    CHECK_FALSE(window->Bg_RewardPreview->IsActiveSelf());
    // The tab that is on shows its bright caption, the others their quiet ones.
    CHECK(window->Text_PreviewOff->IsActiveSelf());
    CHECK(window->Text_FlopRewardOff->IsActiveSelf());
    CHECK_FALSE(window->Text_WaysToObtainOff->IsActiveSelf());
    // The pack sold here, and the tier of 20 cards, which pays three stones: two ways beside the row's template.
    REQUIRE(window->WaysToObtain_ItemList->ChildCount() == 3);
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyChestWays");
    game.Tap("WaysToObtain_ItemList/Btn_Go");
    game.RunSeconds(0.3);
    CHECK_FALSE(window->Panel_Menu->GetNode().IsActiveSelf());
    CHECK(window->Bg_StoneGiftPack->Alpha() > 0.f);
    game.RunSeconds(1.5);
    CHECK(window->Bg_StoneGiftPack->Alpha() == doctest::Approx(0.f));
}

TEST_CASE_FIXTURE(InLuckyChest,
                  "a card tapped twice before the server's answer is sent once and shows its goods once") {
    auto window = OpenWithPrizeChosen();
    const ServedRequests turns(PlaneTcp::OpenLuckyChestThirtyTwo);
    window->Cards()[0]->BtnOpen->OnClick();
    window->Cards()[0]->BtnOpen->OnClick();
    game.RunSeconds(3);
    CHECK(turns.Count() == 1);
    CHECK(Board().rewardindex_size() == 1);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    // The server refuses a card already turned, which the game would log as an error.
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InLuckyChest, "a card whose request is refused or lost can be tapped again, and turns then") {
    FaultyLink link;
    int place = 0;
    SUBCASE("refused: the server holds fewer gems than the game believes") {
        auto window = OpenWithPrizeChosen();
        Turn(window, 0);
        // The first card was the chosen prize: the cards still face down are turned all the same, at the same price.
        place = 1;
        REQUIRE(Running<Wallet>().DiamondCount() < 200);
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, 200, false);
        const ServedRequests turns(PlaneTcp::OpenLuckyChestThirtyTwo);
        window->Cards()[place]->BtnOpen->OnClick();
        REQUIRE(game.RunUntil([&] { return turns.Count() == 1; }, 10));
        game.RunSeconds(1);
        CHECK(Board().rewardindex_size() == 1);
        // The server's refusal is logged as an error.
        CHECK_FALSE(LogWatch::TakeFailures().empty());
        OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 200); });
    }
    SUBCASE("lost on the link") {
        harmed_trips::StandBetween(link, game);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        game.RunSeconds(5);
        // The server that the launch brought up has its calendar anew.
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("LuckyChest");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mLuckChestConfig_ != nullptr; }, 10));
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        auto window = OpenWithPrizeChosen();
        link.Arm(FaultyLink::Fault::eDrop, link.Counts().requests);
        window->Cards()[place]->BtnOpen->OnClick();
        // The request's time runs out, and the link is made anew.
        game.RunSeconds(25);
        REQUIRE(link.Counts().struck);
        CHECK(Board().rewardindex_size() == 0);
        harmed_trips::ForgiveLinkErrors();
    }
    const auto window = UI_Manager::Find<UI_LuckyChest_New>();
    REQUIRE(window);
    const int before = Board().rewardindex_size();
    const ServedRequests turns(PlaneTcp::OpenLuckyChestThirtyTwo);
    window->Cards()[place]->BtnOpen->OnClick();
    CHECK(game.RunUntil([&] { return Board().rewardindex_size() == before + 1; }, 10));
    CHECK(turns.Count() == 1);
    game.RunSeconds(1.5);
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(LedgerDifferences());
}
