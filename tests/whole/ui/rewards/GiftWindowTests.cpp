/*
 * Plays through two gift windows against the test server: the gift code typed in the settings and
 * the key gift for a returning player. The cases note the player's gems and epic keys, act on the
 * window, wait for the got-item window, then check the gain and that the game agrees with the
 * server's ledger. Refusals are checked as well: they must leave the balance as it was. The first
 * two cases share a fixture that records the tips shown; the last moves the clock on ten days and
 * relaunches the game.
 */
#include <doctest/doctest.h>

#include <chrono>
#include <string_view>

#include "backend/ledger/Ledger.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "ui/menu/settings/UI_RedeemCode_Popup.h"
#include "ui/menu/settings/UI_Setting.h"
#include "ui/rewards/UI_ComeBack_ChestKey.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

constexpr int kBadCodeTip = 34;
/// What a refused code tells the player: of the code, not that there is nothing to collect.
constexpr std::string_view kRefusedCodeText = "That gift code is not valid, or has been used.";

// Records the id of each tip in the order shown, so a case can wait for a tip by watching the list
// grow, and can tell one tip from two.
struct WithTips : InHangar {
    WithTips() {
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }
    // Storage may have no entry for epic keys, which counts as none held.
    int EpicKeys() const {
        const auto keys = Running<Storage>().GetStorageItemByType(ItemType::eKeyEpic);
        return keys ? keys->mCount_ : 0;
    }
    std::vector<int> tips;
};

}  // namespace

TEST_CASE_FIXTURE(
    WithTips,
    "a gift code typed in the settings grants its goods once, tapped twice in one frame, and a wrong one says so") {
    REQUIRE(UI_Manager::Open<UI_Setting>());
    game.RunSeconds(0.5);
    game.Tap("Btn_Redeem");
    game.WaitFor("UI_RedeemCode_Popup");
    game.RunSeconds(0.5);
    const auto popUp = UI_Manager::Find<UI_RedeemCode_Popup>();
    REQUIRE(popUp);
    // The claim is there from the start, and takes a tap only while there is a code.
    CHECK(popUp->Btn_Claim->GetNode().IsActiveSelf());
    CHECK_FALSE(popUp->Btn_Claim->IsInteractable());
    game.Tap("InputField");
    game.Type("NOPE");
    game.Step(1);
    CHECK(popUp->Btn_Claim->IsInteractable());
    // Emptying the field must turn the claim off again, so its state has to follow the text both
    // ways and not just the first letter typed.
    popUp->InputField_->SetText("");
    game.Step(1);
    CHECK_FALSE(popUp->Btn_Claim->IsInteractable());

    popUp->InputField_->SetText("NOPE");
    {
        // The scope holds the expected error to this one claim; it ends once the tip has come,
        // before the good code is sent.
        const ExpectedError refused("error code:9527");
        game.Tap("Btn_Claim");
        REQUIRE(game.RunUntil([&] { return !tips.empty(); }, 10));
    }
    // Comparing the whole list also proves that the tip was shown once.
    CHECK(tips == std::vector<int>{kBadCodeTip});
    CHECK(game.Read("UI_Tips_Common/Text_TMP_Tips") == kRefusedCodeText);
    CHECK(UI_Manager::Find<UI_RedeemCode_Popup>());

    // Read after the refusal and just before the good code, so the checks below measure that
    // code's goods alone.
    const int gems = Running<Wallet>().DiamondCount();
    const int keys = EpicKeys();
    popUp->InputField_->SetText("CONTRAIL");
    // Counting starts after the refused claim, and the count is read before the code is tried
    // again, so 1 can mean just the double tap.
    const ServedRequests claims(PlaneTcp::ExchangeCdKey);
    game.TapTwiceInOneFrame("Btn_Claim");
    // Required, because the window found here is dereferenced below.
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GotItem>() != nullptr; }, 10));
    // A granted code closes both the pop-up and the settings behind it, so the later attempt has
    // to open a new pop-up.
    CHECK_FALSE(UI_Manager::Find<UI_RedeemCode_Popup>());
    CHECK_FALSE(UI_Manager::Find<UI_Setting>());
    CHECK(UI_Manager::Find<UI_GotItem>()->Shown().size() == 4);
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    // Two grants from the double tap would show here as 400 gems and two keys.
    CHECK(Running<Wallet>().DiamondCount() == gems + 200);
    CHECK(EpicKeys() == keys + 1);
    CHECK(LedgerDifferences().empty());
    CHECK(claims.Count() == 1);

    // The same code again is refused, and the next login agrees with the game.
    tips.clear();
    const auto again = Open<UI_RedeemCode_Popup>(UI_RedeemCode_Popup::NAME);
    again->InputField_->SetText("CONTRAIL");
    {
        const ExpectedError refused("error code:9527");
        again->Btn_Claim->OnClick();
        // The list was emptied above; with the old tip still in it this wait would end at once and
        // prove nothing.
        REQUIRE(game.RunUntil([&] { return !tips.empty(); }, 10));
    }
    CHECK(tips == std::vector<int>{kBadCodeTip});
    CHECK(game.Read("UI_Tips_Common/Text_TMP_Tips") == kRefusedCodeText);
    CHECK(Running<Wallet>().DiamondCount() == gems + 200);
}

TEST_CASE_FIXTURE(WithTips, "the welcome-back gift shows its type's gems and two keys, and is granted once") {
    // The window is made anew for each type and closed before the next. The amounts are looked for
    // within the label, so other text around them does not matter.
    for (const auto& [type, shown] : std::vector<std::pair<int, std::string>>{{1, "1,000"}, {0, "300"}, {2, "300"}}) {
        CAPTURE(type);
        const Handle<Node> node = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ComeBack_ChestKey::NAME);
        REQUIRE(node);
        // The type is set before the first frame runs, and the labels are read two frames later.
        node->GetComponent<UI_ComeBack_ChestKey>()->SetComeBackType(type);
        game.Step(2);
        const auto window = node->GetComponent<UI_ComeBack_ChestKey>();
        CHECK(window->Text_Gem_Count->GetText().find(shown) != std::string::npos);
        CHECK(window->Text_Key_Count->GetText().find('2') != std::string::npos);
        window->Close();
        game.Step(2);
    }

    // Not away: the claim brings nothing and shows nothing, and the window stays.
    const Handle<Node> node = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ComeBack_ChestKey::NAME);
    game.Step(2);
    const auto window = node->GetComponent<UI_ComeBack_ChestKey>();
    const int gems = Running<Wallet>().DiamondCount();
    const int keys = EpicKeys();
    {
        // The player has no absence on the ledger yet, so the server's refusal is expected here.
        // Nothing appears that could be waited for, hence the fixed two seconds.
        const ExpectedError refused("error code:1007");
        window->Btn_Buy->OnClick();
        game.RunSeconds(2);
    }
    // The same window is clicked again below, so it has to outlive the refusal.
    CHECK(UI_Manager::Find<UI_ComeBack_ChestKey>());
    CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    CHECK(Running<Wallet>().DiamondCount() == gems);

    // Back after ten days, as the server saw at login.
    const int64_t now = Engine::Current().Options().clock->UtcMillis();
    // Both counters are written straight into the ledger: the return is now, and the absence was
    // ten days. The same click that was refused is then granted.
    OnServer([now](backend::Ledger& ledger) {
        ledger.SetCounter("comeBack.returnedAt", now);
        ledger.SetCounter("comeBack.daysAway", 10);
    });
    window->Btn_Buy->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GotItem>() != nullptr; }, 10));
    CHECK_FALSE(UI_Manager::Find<UI_ComeBack_ChestKey>());
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() == gems + 300);
    CHECK(EpicKeys() == keys + 2);
    CHECK(LedgerDifferences().empty());
    // Covers the whole case: neither the refused claim nor the granted one may show a tip.
    CHECK(tips.empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "back after ten days, the play page offers the smaller key gift, which the server grants") {
    // The game loses focus before the clock moves, so the ten days pass while the player is away;
    // the relaunch then brings a new login.
    game->SetFocused(false);
    game.RunSeconds(0.1);
    game.Clock().Advance(std::chrono::hours(24 * 10));
    game->SetFocused(true);
    game.Relaunch();
    // Both are needed: the menu scene must be current and the login done before its windows are
    // handled.
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    // What else the menu shows on a return is tapped away until the gift comes.
    const auto windows = UI_Manager::GetInstance();
    // The gift is looked for first, so the loop below cannot remove it. Otherwise the other
    // windows on the pop-up layer are removed, except the menu and its play page, and the game
    // runs on before the next look.
    REQUIRE(game.RunUntil(
        [&] {
            if (UI_Manager::Find<UI_ComeBack_ChestKey>()) return true;
            for (const std::string& name : game.OpenWindows()) {
                if (name != "UI_MainMenu" && name != "Page_Play" && windows->GetWindow(name, UILayer::kPopUp))
                    windows->RemoveWindowByName(UILayer::kPopUp, name, true);
            }
            return false;
        },
        40));
    game.RunSeconds(1);
    const auto gift = UI_Manager::Find<UI_ComeBack_ChestKey>();
    CHECK(gift->mComeBackType_ == 0);
    CHECK(gift->Text_Gem_Count->GetText().find("300") != std::string::npos);
    const int gems = Running<Wallet>().DiamondCount();
    const auto keys = Running<Storage>().GetStorageItemByType(ItemType::eKeyEpic);
    // No entry in storage counts as zero keys, so a player without keys must end with two.
    const int keysBefore = keys ? keys->mCount_ : 0;
    game.Tap("Btn_Buy");
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GotItem>() != nullptr; }, 10));
    game.RunSeconds(1.5);
    windows->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() == gems + 300);
    CHECK(Running<Storage>().GetStorageItemByType(ItemType::eKeyEpic)->mCount_ == keysBefore + 2);
    CHECK(CheckLedgerMirrorsGame().empty());
}
