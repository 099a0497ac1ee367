/*
 * Exercises RemoteSettings in its parts: version numbers, picture quality, remote switches and the
 * answer to low-memory warnings. The render scale is global, so cases set it to 1 before a step
 * whose effect they want to see. RecordingHost stands in for the platform and keeps the tracked
 * events, which is how reports are counted.
 */
#include <doctest/doctest.h>

#include "engine/platform/LowMemory.h"
#include "engine/render/Screen.h"
#include "game/payments/Purchases.h"
#include "game/session/MenuMarks.h"
#include "game/session/RemoteSettings.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

TEST_CASE("version texts compare with their dots removed") {
    // 1.2.10 becomes 1210 and 1.9.9 becomes 199; a text without digits gives 0.
    const std::pair<std::string, int32_t> cases[] = {{"1.2.10", 1210}, {"1.10.0", 1100}, {"1.9.9", 199},
                                                     {"Default", 0},   {"", 0},          {".", 0}};
    for (const auto& [text, number] : cases) CHECK(RemoteSettings::versionStr2Int(text) == number);
}

TEST_CASE("the quality sets how small the picture is drawn, and a low-memory warning draws it smaller") {
    NewPlayer game;
    RemoteSettings& settings = Manager<RemoteSettings>();
    settings.ChangeQuality(true, true);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(0.75));
    settings.ChangeQuality(false, false);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(480.0 / 720));
    // The same quality again changes nothing unless forced.
    engine::Screen::SetRenderScale(1.f);
    // Neither quality sets a scale of 1, so finding it untouched shows that the call returned
    // early.
    settings.ChangeQuality(false, false);
    CHECK(engine::Screen::RenderScale() == 1.f);
    // After a warning each quality draws smaller: the lower one falls from 480/720 to 0.5, and the
    // higher one from 0.75 to 480/720.
    settings.mTriggeredLowMemory = true;
    settings.ChangeQuality(false, true);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(0.5));
    // Needs no force, because the quality itself differs from the last one set.
    settings.ChangeQuality(true, false);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(480.0 / 720));
}

TEST_CASE("remote values that the platform lacks read as off, and the hidden planes stay as they were") {
    NewPlayer game;
    RemoteSettings& settings = Manager<RemoteSettings>();
    // Put in beforehand to show that a missing remote value does not empty the set.
    settings.mRemoteHidePlaneIds.insert(3);
    settings.CheckRemoteConfigs();
    CHECK_FALSE(settings.mShowVideoReviveAlways_);
    CHECK_FALSE(settings.mShowMonthlyGiftPackTag_);
    // The pass level's threshold reads as 0, which every player has reached.
    CHECK(settings.mIsShowPassLevel_);
    CHECK(settings.mRemoteHidePlaneIds.size() == 1);
    // A store version that is no number is not newer: nothing to offer, nor to save.
    Manager<MenuMarks>().mIsShownUpdateTips_ = false;
    settings.CheckAppUpdate();
    CHECK_FALSE(Manager<MenuMarks>().mIsShownUpdateTips_);
}

TEST_CASE("the store's review shows its own payment unless the remote setting decides") {
    NewPlayer game;
    using Billing = Purchases::RemoteIosShowBillingType;
    Purchases& purchases = Running<Purchases>();
    // With eNone the purchase type decides; eShow and eHide override it, each tried against the
    // type that would give the opposite answer.
    const struct {
        Billing billing;
        Purchases::PurchaseType type;
        bool expected;
    } cases[] = {
        {Billing::eNone, Purchases::PurchaseType::eIOS_Examine, true},
        {Billing::eNone, Purchases::PurchaseType::eCommon, false},
        {Billing::eShow, Purchases::PurchaseType::eCommon, true},
        {Billing::eHide, Purchases::PurchaseType::eIOS_Examine, false},
    };
    for (const auto& c : cases) {
        purchases.mShowBtnAllBillingType = c.billing;
        purchases.mPurchaseType_ = c.type;
        CHECK(RemoteSettings::IsIos() == c.expected);
    }
    CHECK_FALSE(RemoteSettings::ShowLoginSwitch());
    RemoteSettings::CHANNEL = "taptap";
    CHECK(RemoteSettings::ShowLoginSwitch());
}

TEST_CASE("a low-memory warning draws the picture smaller each time, and cleans up and reports at most every 10 s") {
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    RemoteSettings& settings = Manager<RemoteSettings>();
    engine::Screen::SetRenderScale(1.f);
    const auto reports = [&] { return std::ranges::count(host.tracked, "OnLowMemory"); };
    const auto warn = [&] {
        // The first call fetches the event and the second raises it; the frames stepped afterwards
        // give the handler time to finish.
        engine::LowMemory::Warnings()();
        game.Step(5);
    };

    // Within the first 10 s of the run there is nothing to clean up yet.
    warn();
    CHECK(settings.mTriggeredLowMemory);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(0.5));
    CHECK(reports() == 0);

    game.RunSeconds(10);
    // Back to full size, so that the next warning has to shrink the picture again by itself.
    engine::Screen::SetRenderScale(1.f);
    warn();
    CHECK(reports() == 1);
    // The event's data is one comma-separated text of names and values, beginning with the model
    // and holding the uuid further on.
    CHECK(host.events.back().data.starts_with("model,"));
    CHECK(host.events.back().data.find(",uuid,") != std::string::npos);
    CHECK(engine::Screen::RenderScale() == doctest::Approx(0.5));

    // This warning and the one 9 s later fall within 10 s of the last report and add none. One
    // second more completes the 10 s, so the warnings that were held back did not restart the
    // wait.
    warn();
    game.RunSeconds(9);
    warn();
    CHECK(reports() == 1);
    game.RunSeconds(1);
    warn();
    CHECK(reports() == 2);
}
