#include <doctest/doctest.h>

#include <map>
#include <ranges>

#include "backend/store/Database.h"
#include "data/profile/RankingShowData.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/session/Counts.h"
#include "game/session/GameQueries.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/AnalyticsCounters.h"
#include "net/NetHost.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/leaderboard/Page_LeaderboardSAComponent.h"
#include "ui/ranking/RankRows.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

/// The menu's power page, made anew as the menu makes it on each visit.
Handle<Page_LeaderboardSAComponent> Visit(PlayPageFixture& menu) {
    const auto window = UI_Manager::Find<UI_MainMenu>();
    REQUIRE(window);
    // The tab opens with the fourth stage; a player who came back to an earlier save finds it open all the same.
    window->HVPageView()->OpenMenu(UI_MainMenu::kLeaderboardPage);
    for (const int tab : {UI_MainMenu::kShopPage, UI_MainMenu::kLeaderboardPage}) {
        const auto point = Pointers::FindReachablePoint(*window->HVPageView()->Icons[tab]);
        REQUIRE(point);
        menu.game.TapAt(*point);
        menu.game.RunSeconds(1);
    }
    const auto pages = Journey::FindAll("Page_Leaderboard");
    REQUIRE(pages.size() == 1);
    return pages.front()->GetComponent<Page_LeaderboardSAComponent>();
}

}  // namespace

TEST_CASE("the power page waits for the fifth stage, then sends the power and shows the board with the player on it") {
    PlayPageFixture menu;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    const int counted = Manager<AnalyticsCounters>().mClickPower;
    auto page = Visit(menu);
    REQUIRE(page);
    // On the stage that the player sees as 4, the page names the one that opens it as the player will see it.
    CHECK(menu.game.Read("Text_Leaderboard_Tips") == "Reach stage 5 to join the power leaderboard.");
    CHECK(page->RankData().empty());
    CHECK(Manager<AnalyticsCounters>().mClickPower == counted);

    Running<PlayerProgress>().mAchieveStage_ = 4;
    page = Visit(menu);
    REQUIRE(page);
    REQUIRE(menu.game.RunUntil([&] { return !page->RankData().empty(); }, 10));
    CHECK(Manager<AnalyticsCounters>().mClickPower == counted + 1);
    const std::string uuid = NetHost::Current().LoginUuid();
    const int power = Manager<GameQueries>().Power();
    const auto& rows = page->RankData();
    CHECK(std::ranges::is_sorted(rows, std::greater{}, [](const auto& row) { return row->mScore_; }));
    const auto own = std::ranges::find(rows, uuid, [](const auto& row) { return row->mUuid_; });
    // A new player is weaker than the hundred rivals: the own row is left out, and reads "1000+" with the power.
    if (own == rows.end()) {
        CHECK(rows.size() >= Page_LeaderboardSAComponent::kMostRowsForOwnAtEnd);
        CHECK(menu.game.Read("Text_Rank_Num") == "1000+");
    } else {
        CHECK((*own)->mScore_ == power);
        CHECK(menu.game.Read("Text_Rank_Num") == std::to_string(own - rows.begin() + 1));
    }
    // Power is written as the hangar writes it, "29,326", on the rivals' rows and the player's own alike.
    CHECK(menu.game.Read("Text_Score") == Counts::CountText(power));
    // The board ranks power, so each score, the player's own among them, carries the hangar's power sign, not the
    // duels' trophy.
    const auto sign = Sprite::FindByKey("Icons/Glyphs[Energy]");
    REQUIRE(sign);
    const auto shownRows = page->GetNode().GetComponentsInChildren<Btn_RankBg_MMSAComponent>();
    REQUIRE_FALSE(shownRows.empty());
    for (const auto& row : shownRows)
        CHECK(row->GetNode().Find("Bg_Score/Trophy")->GetComponent<Image>()->GetSprite() == sign);
    CHECK(page->GetNode().Find("Frame/Bg_RankMe/Score/Icon")->GetComponent<Image>()->GetSprite() == sign);
    // The first three places wear one set of row frames, their medals' colours apart: each the shape of a plain row,
    // and each its own.
    std::map<std::string, std::shared_ptr<Sprite>> podium;
    std::shared_ptr<Sprite> plain;
    for (const auto& row : shownRows) {
        const std::string place = row->GetNode().Find("Place/Rank_Num")->GetComponent<Text>()->GetText();
        const auto background = row->GetComponent<Image>()->GetSprite();
        if (place == "1" || place == "2" || place == "3") podium[place] = background;
        if (place == "4") plain = background;
    }
    REQUIRE(podium.size() == 3);
    REQUIRE(plain);
    CHECK(podium["1"] != podium["2"]);
    CHECK(podium["2"] != podium["3"]);
    CHECK(podium["1"] != podium["3"]);
    for (const auto& row : shownRows) {
        REQUIRE(row->Data());
        CHECK(row->GetNode().Find("Bg_Score/Score")->GetComponent<Text>()->GetText() ==
              Counts::CountText(row->Data()->mScore_));
    }
    for (const auto& [place, background] : podium) {
        CAPTURE(place);
        CHECK(background != plain);
        CHECK(background->Size() == plain->Size());
        CHECK(background->border == plain->border);
    }

    // The service keeps the power sent, for every other device to read.
    backend::Database db(ServerStore());
    int64_t kept = -1;
    db.Query("SELECT score FROM rankings WHERE uid = ? AND board LIKE '%power%'", {uuid},
             [&](const backend::Row& row) { kept = row.Int(0); });
    CHECK(kept == power);
}

TEST_CASE("the power page left before its board comes takes its connecting indicator with it") {
    PlayPageFixture menu;
    Running<PlayerProgress>().mAchieveStage_ = 4;
    constexpr std::string_view kIndicator = "UI_Tips_Network_Connect_Immediate";
    REQUIRE(Visit(menu));
    REQUIRE(menu.game.RunUntil([&] { return !UI_Manager::GetInstance()->IsWindowExist(kIndicator); }, 10));

    // The menu makes the page anew and goes on to another before the board comes, as a swipe does.
    const auto window = UI_Manager::Find<UI_MainMenu>();
    window->HVPageView()->CurrentPage(UI_MainMenu::kShopPage);
    window->HVPageView()->CurrentPage(UI_MainMenu::kLeaderboardPage);
    REQUIRE(UI_Manager::GetInstance()->IsWindowExist(kIndicator));
    window->HVPageView()->CurrentPage(UI_MainMenu::kEquipPage);
    // Nothing else would take it away: the late answers find no page to hand the board to.
    menu.game.RunSeconds(5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(kIndicator));
}
