/*
 * Checks three things around the running app: the server's clock as frames carry it on, the choice
 * of the game's language from the system's, and the switches set by remote settings. The clock and
 * the switches live in managers that keep their values between calls, so the later checks in a
 * case build on the earlier ones.
 */
#include <doctest/doctest.h>

#include "game/session/AppFrame.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSwitches.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the server's clock keeps each frame's fraction of a millisecond, and stands still until it is known") {
    NewPlayer game;
    Calendar& calendar = Manager<Calendar>();
    calendar.mSyncTime_ = 0;
    game.RunSeconds(1);
    // A time of 0 means that the server's is not known yet, so a second of frames must not add to
    // it.
    CHECK(calendar.mSyncTime_ == 0);

    constexpr uint64_t kStart = 1'700'000'000'000;
    calendar.mSyncTime_ = kStart;
    // An hour at 60 frames a second, of 16.67 ms each: dropping the fractions would lose 144 s.
    game.Step(60 * 60 * 60);
    // The tolerance is a share of the value: a hundred-thousandth of an hour is 36 ms, about two
    // frames.
    CHECK(static_cast<int64_t>(calendar.mSyncTime_ - kStart) == doctest::Approx(3'600'000).epsilon(0.00001));
}

TEST_CASE("a system language picks the game's: Spanish reads ES, while Estonian and Turkish read English") {
    using Language = AppFrame::Language;
    // Estonian begins with the letters of ES and still must not get Spanish. An empty optional
    // means that the system's language has no match of its own.
    const struct {
        const char* system;
        std::optional<Language> language;
    } cases[] = {{"Spanish", Language::ES},
                 {"Estonian", std::nullopt},
                 {"Turkish", std::nullopt},
                 {"ChineseTraditional", Language::TW},
                 {"ChineseSimplified", Language::Chinese},
                 {"Arabic", Language::AR}};
    for (const auto& c : cases) {
        CAPTURE(c.system);
        CHECK(AppFrame::TransLanguageDic(c.system) == c.language);
    }
    CHECK(AppFrame::LanguageName(Language::TW) == "TW");
}

TEST_CASE("remote settings switch the chat and set the gift marks, and a broken text keeps what came before it") {
    NewPlayer game;
    RemoteSwitches& switches = Manager<RemoteSwitches>();
    RemoteSwitches::ApplyRemoteConfig("");
    CHECK(switches.ChatEnable);
    // The texts "True" and "no" work as on and off. The chat is not named here, so it stays as it
    // was.
    RemoteSwitches::ApplyRemoteConfig(R"({"customizeGift_showNewIcon": "True", "monthlyGift_showNewIcon": "no"})");
    CHECK(switches.ChatEnable);
    RemoteSwitches::ApplyRemoteConfig(R"({"chat_enable": false})");
    CHECK_FALSE(switches.ChatEnable);
    // The last settings named the chat alone, so both marks still hold what the settings before
    // gave them.
    CHECK(switches.mShowCustomizeGiftNewIcon_);
    CHECK_FALSE(switches.mShowMonthlyGiftNewIcon_);

    switches.ChatEnable = true;
    // Has to exist before the call whose warning it counts.
    const LogWatch warned("kpz====");
    RemoteSwitches::ApplyRemoteConfig(R"({"monthlyGift_showNewIcon": "true", )");
    CHECK(warned.Count() == 1);
    CHECK(switches.mShowCustomizeGiftNewIcon_);
    // The monthly mark stands complete ahead of the break and is still not applied.
    CHECK_FALSE(switches.mShowMonthlyGiftNewIcon_);
}
