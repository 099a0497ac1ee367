/*
 * Drives the kill pass window and its purchase offer against a season written straight into the
 * game's state. StartSeason has to run before a window is opened, because it supplies the
 * configuration, clock and kill count that the window shows. Tests that claim set the fixture's
 * answer callback to play the server, then read Count for the requests sent and SeasonPass for the
 * bits granted. Purchases are imitated by sending the payment refresh to the open windows.
 */
#include <doctest/doctest.h>

#include "data/Tables.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/rewards/PassAward.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/state/rewards/SeasonPass.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "tables/PayId.h"
#include "ui/menu/pass/UI_Token.h"
#include "ui/menu/pass/UI_TokenBuy_Popup.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;

/// The season's end: ten days after it was first started, for every window that shows it later, as the server's
/// one season has one end.
uint64_t SeasonEnd() {
    // The static is worked out on the first call and kept for the rest of the run. Were it taken
    // afresh on each call, two windows opened moments apart could count down to different ends,
    // and the comparison of their time texts could fail.
    static const auto end = static_cast<uint64_t>(Calendar::GetTimeStamp(true) + 10 * kDayMillis);
    return end;
}

/// A season that runs ten more days, its first block of levels, and the kills that reach `level` levels.
void StartSeason(int levels) {
    // Replaces the configuration and the kill count but leaves the claim bits and the bought-pass
    // flag as they were. A caller that needs either sets it separately, as the first gallery entry
    // does with its claim bits.
    SeasonPass& pass = Running<SeasonPass>();
    pass.mBattlePassConfig = std::make_shared<BattlePassConfig>();
    pass.mBattlePassConfig->set_battlepassseason(3);
    pass.mBattlePassConfig->set_battlepasseindex(0);
    pass.mBattlePassConfig->set_expiretime(SeasonEnd());
    // The clock as the server's time sets it.
    Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const auto list = pass.GetPassAwardList();
    REQUIRE(list);
    // Levels count from 1 and the list from 0, so 5 takes the AcKillCount of entry 4, and 0 means
    // no kills at all. The index is not checked, so levels must not exceed the list's length; the
    // highest asked for here is 32.
    pass.mPassKillCount_ = levels > 0 ? (*list)[static_cast<size_t>(levels - 1)]->AcKillCount : 0;
}

// The handle can be empty, which is why the gallery entry tests it before taking the node.
Handle<UI_Token> OpenPass() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token>(UI_Token::NAME);
}

/// As the play page's pass button opens it, five levels reached and two free rewards claimed.
const AddToGallery kPass{"UI_Token", {.open = [](Journey&) {
                             StartSeason(5);
                             // Bits 0 and 1 mark the first two levels' free rewards as claimed,
                             // leaving levels three to five still to claim.
                             Running<SeasonPass>().mNormalPassBit_ = 0b11;
                             const auto window = OpenPass();
                             return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                         }}};

/// As the second free claim opens it.
const AddToGallery kBuy{"UI_TokenBuy_Popup", {.open = [](Journey&) {
                            StartSeason(2);
                            const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_TokenBuy_Popup>(
                                UI_TokenBuy_Popup::NAME);
                            if (window) window->SetLastTag(false);
                            return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                        }}};

}  // namespace

// Kills stand exactly on the fifth level's threshold, which fixes every number below: level 5, an
// empty bar, and the whole of the sixth level's kills still to make.
TEST_CASE_FIXTURE(TaskServer, "the header counts the levels passed and the kills to the next one") {
    StartSeason(5);
    const auto window = OpenPass();
    REQUIRE(window);
    game.RunSeconds(1);
    const auto list = Running<SeasonPass>().GetPassAwardList();
    CHECK(window->Text_TMP_Level->GetText() == "5");
    // Entry 5 is the sixth level. Its mKillCount_ is what that level asks for by itself, unlike
    // AcKillCount, which StartSeason uses as the running total.
    CHECK(window->Text_TMP_KillTips->GetText().find(ToText((*list)[5]->mKillCount_)) != std::string::npos);
    CHECK(window->Token_Level_FillArea->Value() == doctest::Approx(0.f));
    REQUIRE(window->Rows().size() == 32);
    // Row 4 is the fifth level, the last one reached, and row 5 is the first one not reached.
    // Checking both sides pins the boundary.
    CHECK(window->Rows()[4]->Active());
    CHECK_FALSE(window->Rows()[5]->Active());
    // Nothing claimed: claim-all is offered, and the list scrolls to the first claimable level, which is the first.
    CHECK(window->Btn_ClaimAll->GetNode().IsActive());
    CHECK(window->AutoScrollIndex() == 0);
    CHECK(window->Btn_BuyToken->GetNode().IsActive());
    CHECK_FALSE(window->Text_TMP_Holder->IsActive());
    // The tip points at the first highlighted paid reward, at level 8.
    CHECK(window->ShowList() == std::vector{8, 16, 24, 32});
    CHECK(window->Token_Tips->IsActive());
    CHECK(window->LastShowIndex() == 8);
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Token_levels.png");
    // The pass's purchase, opened on the same season a moment later, counts down to the same end in the same words.
    StartSeason(5);
    const auto buy = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_TokenBuy_Popup>(UI_TokenBuy_Popup::NAME);
    REQUIRE(buy);
    game.RunSeconds(0.5);
    CHECK(buy->Text_Event_Time->GetText() == window->Text_Event_Time->GetText());
    // The offer is closed and given time to go before the pass window is checked for layout
    // faults.
    buy->Close(true);
    game.RunSeconds(0.5);
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));

    // Every level passed: 32, no kill tip, the bar full.
    window->Close(true);
    game.RunSeconds(1);
    // The kill count now comes from entry 31, the last of the 32 levels. With no next level to
    // count towards, the tip is hidden and the bar stays at 1 rather than starting again from 0.
    StartSeason(32);
    const auto full = OpenPass();
    game.RunSeconds(1);
    CHECK(full->Text_TMP_Level->GetText() == "32");
    CHECK_FALSE(full->Text_TMP_KillTips->GetNode().IsActive());
    CHECK(full->Token_Level_FillArea->Value() == doctest::Approx(1.f));
}

TEST_CASE_FIXTURE(TaskServer,
                  "free claims go to the server; the second, without the pass, offers it after the got-items pop-up") {
    StartSeason(4);
    const auto window = OpenPass();
    REQUIRE(window);
    game.RunSeconds(1);
    // The scripted server's memory of what it has granted. It lives outside the callback because
    // each reply carries the whole mask, not just the new bit: claims of rows 0, 1 and 2 answer
    // with 0b1, 0b11 and 0b111.
    uint32_t bits = 0;
    answer = [&](const ScriptedServer::Request& request) {
        if (request.header.handler() != PlaneTcp::GetBattlePassFreeReward) return;
        PlaneTcp::ReqGetBattlePassFreeReward asked;
        asked.ParseFromString(request.payload);
        bits |= 1u << asked.index();
        PlaneTcp::RespGetBattlePassFreeReward granted;
        granted.mutable_reward()->set_gold(1000);
        granted.set_normalpassbit(bits);
        server->Reply(request, granted);
    };
    // An unreached level only previews.
    window->Rows()[6]->Reward_Free->OnClick();
    game.RunSeconds(0.5);
    // Four levels are reached and row 6 is the seventh, so the tap must send no claim.
    CHECK(Count(PlaneTcp::GetBattlePassFreeReward) == 0);

    // Takes a row index, not a level number. The got-items pop-up is waited for and closed here,
    // and the pause after it gives an offer time to appear, so callers can check for one as soon
    // as this returns.
    const auto claim = [&](int level) {
        window->Rows()[static_cast<size_t>(level)]->Reward_Free->OnClick();
        REQUIRE(game.RunUntil([&] { return UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"); }));
        if (const auto got = UI_Manager::GetInstance()->GetWindow<UI_GotItem>("UI_GotItem")) got->Close(true);
        game.RunSeconds(1.5);
    };
    // Clears away the preview's pop-up before the first real claim.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Material_Popup", "PopUp", true);
    claim(0);
    CHECK(Running<SeasonPass>().mNormalPassBit_ == 1);
    CHECK(window->Rows()[0]->Img_GotRewoard_Free->IsActive());
    CHECK_FALSE(window->Rows()[0]->Reward_Free->IsInteractable());
    // The first claim brings no offer even though the pass is not owned.
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow(UI_TokenBuy_Popup::NAME, "PopUp"));
    // A claimed cell asks nothing.
    window->Rows()[0]->Reward_Free->OnClick();
    game.RunSeconds(0.5);
    CHECK(Count(PlaneTcp::GetBattlePassFreeReward) == 1);

    claim(1);
    const auto offer = UI_Manager::GetInstance()->GetWindow<UI_TokenBuy_Popup>(UI_TokenBuy_Popup::NAME, "PopUp");
    REQUIRE(offer);
    CHECK(offer->Text_Unlock->IsActive());
    CHECK_FALSE(offer->Text_MaxLevel->IsActive());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_TokenBuy_Popup_second.png");
    offer->Close(true);
    game.RunSeconds(1);

    // The offer belongs to the second claim alone, so a third one passes without it. The final
    // count of 3 also shows that neither the preview nor the tap on a claimed cell sent a request.
    claim(2);
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow(UI_TokenBuy_Popup::NAME, "PopUp"));
    CHECK(Count(PlaneTcp::GetBattlePassFreeReward) == 3);
}

TEST_CASE_FIXTURE(TaskServer, "without the pass a paid cell opens the offer; a refused claim-all changes nothing") {
    StartSeason(3);
    const auto window = OpenPass();
    REQUIRE(window);
    game.RunSeconds(1);
    // The first level is reached, so only the missing pass keeps the paid cell locked.
    CHECK(window->Rows()[0]->LockMask_Token->IsActive());
    CHECK_FALSE(window->Rows()[0]->CanClaim_Token->IsActive());
    window->Rows()[0]->Reward_Token->OnClick();
    game.RunSeconds(1);
    CHECK(UI_Manager::GetInstance()->GetWindow(UI_TokenBuy_Popup::NAME, "PopUp"));
    CHECK(Count(PlaneTcp::GetBattlePassTokenReward) == 0);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_TokenBuy_Popup::NAME, "PopUp", true);

    // The refusal is a reply with no fields set: it carries no reward and no claim bits. The
    // request is still answered, so the test covers a refusal and not a lost reply.
    answer = [&](const ScriptedServer::Request& request) {
        if (request.header.handler() == PlaneTcp::GetAllBattlePassReward)
            server->Reply(request, PlaneTcp::RespGetAllBattlePassReward());
    };
    window->Btn_ClaimAll->OnClick();
    game.RunSeconds(1);
    CHECK(Running<SeasonPass>().mNormalPassBit_ == 0);
    CHECK(Count(PlaneTcp::GetAllBattlePassReward) == 1);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"));
    // The button stays, as the rewards are still unclaimed and the player can ask again.
    CHECK(window->Btn_ClaimAll->GetNode().IsActive());
}

TEST_CASE("the store names the pass as its window does, in every language") {
    NewPlayer game;
    game.Start();
    // The entry is fetched once, before any language is chosen. Its name must therefore follow the
    // current language each time it is asked for, not the one in use when it was fetched.
    const auto pass = Running<Purchases>().GetChargeInfoByType(ChargeType::eBattlePassNew);
    REQUIRE(pass);
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        CHECK(pass->name() == Localizer::Get("Pass_Title"));
    }
    // Puts English back so that the loop's last language does not carry over into later tests.
    UseLanguage("English");
}

TEST_CASE_FIXTURE(TaskServer, "a bought pass closes the offer and opens the paid cells of the reached levels") {
    StartSeason(3);
    const auto window = OpenPass();
    const auto offer = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_TokenBuy_Popup>(UI_TokenBuy_Popup::NAME);
    REQUIRE(window);
    REQUIRE(offer);
    game.RunSeconds(1);
    const auto pass = Running<Purchases>().GetChargeInfoByType(ChargeType::eBattlePassNew);
    REQUIRE(pass);
    // Another product's result changes nothing.
    UI_Manager::Refresh("PaymentResultWithPayload", ToText(Cell(tables::PayId::Number, 16)));
    game.RunSeconds(1);
    // The handle reads false once its window is destroyed, so the same variable proves here that
    // the offer is still open and, after the right product's result, that it has closed.
    CHECK(offer);
    // The purchase road marks the pass before the windows hear of it.
    Running<SeasonPass>().mHasPassToken_ = true;
    UI_Manager::Refresh("PaymentResultWithPayload", ToText(pass->payID));
    game.RunSeconds(1.5);
    CHECK_FALSE(offer);
    CHECK_FALSE(window->Btn_BuyToken->GetNode().IsActive());
    CHECK(window->Text_TMP_Holder->IsActive());
    // Row 2 is the third and last level reached, so buying the pass makes its paid reward
    // claimable. Row 3 stays locked below, because the pass does not stand in for the kills.
    CHECK(window->Rows()[2]->CanClaim_Token->IsActive());
    CHECK_FALSE(window->Rows()[2]->LockMask_Token->IsActive());
    CHECK(window->Rows()[3]->LockMask_Token->IsActive());
}

TEST_CASE_FIXTURE(TaskServer, "after claim-all the back button closes the pass and tells the play page") {
    answer = [&](const ScriptedServer::Request& request) {
        if (request.header.handler() != PlaneTcp::GetAllBattlePassReward) return;
        PlaneTcp::RespGetAllBattlePassReward granted;
        granted.mutable_reward()->set_gold(1000);
        // Three bits for the three levels reached, all granted in a single reply.
        granted.set_normalpassbit(0b111);
        server->Reply(request, granted);
    };
    StartSeason(3);
    const auto window = OpenPass();
    REQUIRE(window);
    game.RunSeconds(1);
    window->Btn_ClaimAll->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"); }));
    CHECK(Running<SeasonPass>().mNormalPassBit_ == 0b111);
    // The pop-up lies over the pass, so it is closed before the back button is pressed.
    if (const auto got = UI_Manager::GetInstance()->GetWindow<UI_GotItem>("UI_GotItem")) got->Close(true);
    game.RunSeconds(1.5);
    // Watching starts only now, after the claim and its pop-up, so the single message expected
    // below can only come from leaving the window.
    const RefreshWatch told("Page_Play_RefreshPassTips");
    window->Btn_Back->OnClick();
    CHECK(game.RunUntil([] { return !UI_Manager::GetInstance()->IsWindowExist(UI_Token::NAME); }, 2));
    CHECK(told.Texts() == std::vector<std::string>{""});
}
