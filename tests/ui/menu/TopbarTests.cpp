/*
 * Checks the stamina recovery sums by themselves and then the menu's top bar inside a running
 * game. Apart from the table of sums, each test starts a NewPlayer game, puts values straight into
 * the wallet or another service, and spawns the bar alone or opens the whole menu. Labels are read
 * once frames have run or a UI_Manager::Refresh has told the bar that something changed. Most
 * values are set before the spawn, so that the bar finds them when it starts.
 */
#include <doctest/doctest.h>

#include <filesystem>

#include "data/rules/StaminaRecovery.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "protocol/common/Profile.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/topbar/TopbarSAComponent.h"

namespace {

constexpr std::string_view kBar = R"xml(<Node name="Menu"><Canvas/><Include path="Menu/Topbar"/></Node>)xml";

// The name must belong to a node below the bar that carries a Text; nothing here handles a missing
// one.
std::string TextOf(const Node& bar, std::string_view name) {
    return bar.FindDescendant(name)->GetComponent<Text>()->GetText();
}

}  // namespace

TEST_CASE("stamina comes back one point a period from the stamp, never past the cap") {
    constexpr int64_t kNow = 1'000'000;
    struct Case {
        int stamina, maximum, period;
        int64_t age;
        int granted;
        int64_t stamp;
        int elapsed;
    };
    // In each row elapsed is the age less granted times period, while the stamp moves only for
    // points that leave stamina below the maximum. The second row shows the difference: 3000 - 720
    // = 2280, yet the stamp is still 3000 s old. In the last row 100 points are due and 30 fit, so
    // the stamp moves 29 periods and lies 71 back, while elapsed takes off all 30 and leaves 70.
    const Case cases[] = {
        {10, 30, 720, 1500, 2, kNow - 60, 60},      // two due; the next counts from 60 s ago
        {29, 30, 720, 3000, 1, kNow - 3000, 2280},  // the cap: one point, and the stamp stays
        {10, 30, 720, 700, 0, kNow - 700, 700},     // nothing due yet
        {10, 30, 360, 1500, 4, kNow - 60, 60},      // the honour card halves the period
        // A long absence fills it; the stamp moves for every point but the one that reaches the cap.
        {0, 30, 720, int64_t{720} * 100, 30, kNow - int64_t{720} * 71, 720 * 70},
    };
    for (const Case& given : cases) {
        CAPTURE(given.stamina);
        CAPTURE(given.period);
        const StaminaRecovery due =
            StaminaRecovery::Step(given.stamina, given.maximum, given.period, kNow - given.age, kNow);
        CHECK(due.granted == given.granted);
        CHECK(due.stamp == given.stamp);
        CHECK(due.elapsed == given.elapsed);
    }
}

TEST_CASE("at 10 of 30 stamina with a stamp 1500 s old, the first tick gives 12 of 30 and 11:00 to the next") {
    NewPlayer game;
    game.Start();
    Wallet& wallet = Running<Wallet>();
    wallet.maxStamina_ = 30;
    wallet.SetEnergyValue(10);
    wallet.mStaminaRecoverTime_ = 720;
    // The stamp counts in seconds, so 1500 s at 720 s a point makes two points due with 60 s left
    // over.
    wallet.mStaminaTimeStamp_ = Calendar::GetTimeStamp(false) - 1500;

    const Handle<Node> bar = game.Spawn(kBar);
    game.Step();
    // One frame is enough to fill the label but too short for the first tick, so it still shows
    // the stored 10.
    CHECK(TextOf(*bar, "Text_TMP_SpNum") == "10/30");
    // The first tick comes about 0.1 s after the bar starts.
    game.RunSeconds(0.15);
    CHECK(wallet.mStamina_ == 12);
    CHECK(wallet.mStaminaTimeStamp_ == Calendar::GetTimeStamp(false) - 60);
    UI_Manager::Refresh();
    CHECK(TextOf(*bar, "Text_TMP_SpNum") == "12/30");
    // Of the 720 s for the next point 60 have gone, which leaves 660 s, or 11:00.
    CHECK(TextOf(*bar, "Text_TMP_Time") == "11:00");
    game.RunSeconds(1.1);
    CHECK(TextOf(*bar, "Text_TMP_Time") == "10:59");

    // Full: the count-down goes.
    wallet.SetEnergyValue(30);
    game.RunSeconds(1.1);
    CHECK_FALSE(bar->FindDescendant("Text_TMP_Time")->IsActiveSelf());
}

TEST_CASE("the bar holds back a pending amount, and shows what stamina was spent") {
    NewPlayer game;
    game.Start();
    Wallet& wallet = Running<Wallet>();
    wallet.SetGoldValue(70);
    // With true the 50 is kept from the display: the wallet has 70 + 50 = 120 at once, while the
    // bar shows 120 - 50 = 70.
    wallet.ChangeGoldOrDiamond(ItemType::eGold, 50, true);
    const Handle<Node> bar = game.Spawn(kBar);
    game.Step();
    CHECK(wallet.GoldCount() == 120);
    CHECK(TextOf(*bar, "Text_TMP_CoinNum") == "70");
    // A large amount reads as the profile and the save choice write it.
    wallet.ChangeGoldOrDiamondShow(ItemType::eGold, 50);
    // The pending 50 was released just before, so the whole amount shows; if it were still held
    // back, the label would read 12,350.
    wallet.SetGoldValue(12'400);
    UI_Manager::Refresh("ChangeGoldOrDiamond");
    CHECK(TextOf(*bar, "Text_TMP_CoinNum") == "12,400");

    // The refresh text reaches the label as it is; the wallet's stamina is not touched here.
    UI_Manager::Refresh("Consume_Stamina", "-5");
    CHECK(bar->FindDescendant("ConsumeSp")->IsActiveSelf());
    CHECK(TextOf(*bar, "Text_TMP_CostNum") == "-5");
}

TEST_CASE("with the honour card the bar counts 360 s a point") {
    NewPlayer game;
    game.Start();
    Running<Wallet>().mStaminaRecoverTime_ = 720;
    Running<Purchases>().mHonorCardVipGotTage_ = true;
    const Handle<Node> bar = game.Spawn(kBar);
    game.Step();
    CHECK(bar->FindDescendant("Topbar")->GetComponent<TopbarSAComponent>()->RecoverPeriod() == 360);
}

TEST_CASE("the menu's bar switches pages on request, and its gold plus scrolls the shop to the gold packs") {
    NewPlayer game;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    game.Start("Scene_MainMenu");
    game.RunSeconds(1);
    const auto menu = UI_Manager::GetInstance()->GetWindow("UI_MainMenu");
    REQUIRE(menu);
    const auto bar = menu->FindDescendant("Topbar")->GetComponent<TopbarSAComponent>();
    REQUIRE(bar->mPageView);
    const int start = bar->mPageView->CurrentPage();
    // Page requests come as text. One beyond the last page, a negative one and one that is no
    // number must all leave the page as it was.
    for (const char* ignored : {"9", "-1", "two", ""}) UI_Manager::Refresh("Topbar_SkipToPage", ignored);
    CHECK(bar->mPageView->CurrentPage() == start);

    // The watch has to exist before the click to hear the refresh. The page is already 0 when
    // OnClick returns, but the scroll request follows within the next three frames.
    RefreshWatch scrolls("UpdateShopUI_ScrollTo");
    bar->Btn_Coin_Add->OnClick();
    CHECK(bar->mPageView->CurrentPage() == 0);
    CHECK(scrolls.Texts().empty());
    game.Step(3);
    CHECK(scrolls.Texts() == std::vector<std::string>{"8"});

    UI_Manager::Refresh("Topbar_SkipToPage", "2");
    CHECK(bar->mPageView->CurrentPage() == 2);
}

TEST_CASE("a signed-in account's picture that is kept on the device becomes the bar's avatar") {
    NewPlayer game;
    game.Start();
    const Handle<Node> bar = game.Spawn(kBar);
    game.Step();
    const auto avatar = bar->FindDescendant("Img_Avatar")->GetComponent<Image>();
    // Kept for the last check, because having a sprite does not show that it is the account's
    // picture.
    const auto before = avatar->GetSprite();
    std::filesystem::create_directories(SessionServices::GetFBImageSavePath());
    // Any image file will do as the picture, so a screenshot is used.
    Screenshot().Save(SessionServices::GetFBImageSavePath() / "a_long_picture_name_of_the_account.png");
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    social.set_islogin(true);
    social.set_fbpicture("https://pictures.invalid/people/a_long_picture_name_of_the_account.png");
    // Kept under the last 20 characters of the address's last part.
    std::filesystem::rename(SessionServices::GetFBImageSavePath() / "a_long_picture_name_of_the_account.png",
                            SessionServices::GetFBImageSavePath() / "e_of_the_account.png");
    UI_Manager::Refresh("RefreshFbLogin", "isFromSetting");
    CHECK(avatar->GetSprite());
    CHECK(avatar->GetSprite() != before);
}
