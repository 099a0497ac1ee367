/*
 * Checks how a leaderboard is chosen, merged with the player's own row and shown on screen. The
 * first cases call the ranking functions directly, on boards built by hand with known scores. The
 * later ones run the game: they first set the player's record, the current stage or the tutorial
 * flags, then open a window, and wait for its rows to arrive or its connection sign to go before
 * they read it. Rivals' rows there come from the game's own server, so those checks compare the
 * window with the data it holds rather than with fixed scores.
 */
#include <doctest/doctest.h>

#include <ranges>

#include "data/items/ItemType.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Strings.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/StageRecords.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/Rankings.h"
#include "net/NetHost.h"
#include "protocol/common/Modes.pb.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "ui/ranking/RankRows.h"
#include "ui/ranking/UI_LevelRank.h"
#include "ui/ranking/UI_ProvingGround_RankingRewards.h"
#include "ui/ranking/UI_Ranking.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The id that marks a row as the player's own in the merge tests; the rows Board() makes are "r0",
// "r1" and so on, so none of them matches it.
const std::string kMe = "me";

// A row differs from another by id, score, time and name alone; the remaining constructor
// arguments are the same for all of them.
std::shared_ptr<RankingShowData> Row(std::string uuid, int score, uint64_t time = 0, std::string name = "Rival") {
    return std::make_shared<RankingShowData>(1, score, std::move(name), "DE", std::move(uuid), 0, time, 0, "");
}

/// A board of descending scores, 1000, 990, ...
ranking::Board Board(int rows) {
    // Row k scores 1000 - 10k, so 98 rows end at 30 and 99 rows end at 20: a score of 5 is below
    // both boards.
    ranking::Board board;
    for (int k = 0; k < rows; ++k) board.push_back(Row("r" + std::to_string(k), 1000 - 10 * k));
    return board;
}

// The name "Ace" must match that of the own row in the merge test below, where a row under another
// name counts as stale.
PlayerInfo Me() {
    return PlayerInfo(1, 10, "Ace", "DE", "");
}

}  // namespace

// Several activities can share one board: ids 3, 4 and 10 all lead to index 3, while 2 and 8 have
// the same type but keep an index of their own.
TEST_CASE("an activity's id chooses its board and the key of the player's own records") {
    struct Case {
        int id;
        RankType type;
        int index;
    };
    // Each row of the table is an activity's id, then the type and the index expected for it.
    for (const Case& c : {Case{3, RankType::RT_IllegalZone, 3}, Case{4, RankType::RT_IllegalZone, 3},
                          Case{10, RankType::RT_IllegalZone, 3}, Case{2, RankType::RT_IllegalZone, 2},
                          Case{8, RankType::RT_IllegalZone, 8}, Case{5, RankType::RT_WorldBoss, 5},
                          Case{6, RankType::RT_BossRush, 6}, Case{19, RankType::RT_TrialField, 19}}) {
        CAPTURE(c.id);
        const ranking::BoardOf board = ranking::BoardOfActivity(c.id);
        CHECK(board.type == c.type);
        CHECK(board.rankIndex == c.index);
    }
}

// MergeOwnRow changes the board it is given. Its result tells the place, counted from 1, where it
// put the own row, empty if it put none, and whether the board already held a current one.
TEST_CASE("the player's own row goes where the best score known belongs") {
    const PlayerInfo self = Me();
    SUBCASE("below a board of 98 that beats it, it becomes row 99; a board of 99 leaves it out") {
        auto board = Board(98);
        const auto merged = ranking::MergeOwnRow(board, {.mHighestScore_ = 5}, self, kMe, 0);
        CHECK(merged.placed == 99);
        CHECK(board.back()->mUuid_ == kMe);
        // With 99 rivals ahead the player would be row 100: no place is given and the board keeps
        // its 99 rows.
        auto full = Board(99);
        CHECK_FALSE(ranking::MergeOwnRow(full, {.mHighestScore_ = 5}, self, kMe, 0).placed);
        CHECK(full.size() == 99);
    }
    SUBCASE("a better score goes above the first row it beats; an equal score above a slower run") {
        auto board = Board(10);
        // The scores run 1000, 990, 980, 970: 975 first beats the fourth, so the own row takes
        // place 4 and pushes 970 down.
        CHECK(ranking::MergeOwnRow(board, {.mHighestScore_ = 975}, self, kMe, 0).placed == 4);
        ranking::Board tied{Row("a", 500, 30), Row("b", 500, 50), Row("c", 400)};
        // At 500 points each, a time of 40 is slower than 30 and faster than 50, so the own row
        // goes between the two, at place 2.
        CHECK(ranking::MergeOwnRow(tied, {.mHighestScore_ = 500, .mTime_ = 40}, self, kMe, 0).placed == 2);
    }
    SUBCASE("with nothing scored and no own row, nothing is added") {
        auto board = Board(3);
        // An empty record must not put a row of zero points at the end of the board.
        const auto merged = ranking::MergeOwnRow(board, {}, self, kMe, 0);
        CHECK_FALSE(merged.placed);
        CHECK_FALSE(merged.haveSelf);
        CHECK(board.size() == 3);
    }
    SUBCASE("an own row as the player is now stays; a stale one is put back by the score") {
        // The own row has the score, time and name of the first record passed in, so that merge
        // leaves it where it is.
        ranking::Board board{Row("a", 900), Row(kMe, 800, 7, "Ace"), Row("b", 700)};
        const auto same = ranking::MergeOwnRow(board, {.mHighestScore_ = 800, .mTime_ = 7}, self, kMe, 0);
        CHECK(same.haveSelf);
        CHECK_FALSE(same.placed);
        // Now the row's name no longer fits the player, and the record below has a better score
        // too. The old row has to go before the new one is put in, or the player would be listed
        // twice.
        board[1]->mNameStr_ = "Old name";
        const auto moved = ranking::MergeOwnRow(board, {.mHighestScore_ = 950, .mTime_ = 7}, self, kMe, 0);
        // 950 beats the leader's 900, so the own row moves from place 2 to place 1; the size stays
        // 3 because one row left and one came.
        CHECK(moved.placed == 1);
        CHECK(board.size() == 3);
        CHECK(board[0]->mNameStr_ == "Ace");
        CHECK(std::ranges::count_if(board, [](const auto& row) { return row->mUuid_ == kMe; }) == 1);
    }
}

TEST_CASE("a boss-rush time reads as the hours of the day, and a reward band's title as its places") {
    // 3723 s is 1 h, 2 min and 3 s. Whole days drop out: 86,459 s is a day and 59 s, and reads as
    // 59 s.
    CHECK(ranking::ClockOfDay(3723) == "01:02:03");
    CHECK(ranking::ClockOfDay(86'400 + 59) == "00:00:59");
    // A band whose two ends are equal shortens to the one place. Text that isn't two places joined
    // by one dash gives no title.
    CHECK(RankingRewardsSAComponent::BandTitle("1-1") == "1");
    CHECK(RankingRewardsSAComponent::BandTitle("4-10") == "4-10");
    CHECK_FALSE(RankingRewardsSAComponent::BandTitle("51+"));
    CHECK_FALSE(RankingRewardsSAComponent::BandTitle("1-2-3"));
}

namespace {

/// The world boss's board, opened from its window as a player opens it, on the game's own server with its rivals.
struct BossBoard : ActivityWindowFixture {
    // Leaves the board open with its rows filled, so a test can read it at once. A step that fails
    // ends the test here.
    BossBoard() {
        StartEvent("WorldBoss", 5);
        TapActivity("ActivityMap_WorldBoss");
        game.WaitFor("UI_WorldBoss");
        game.RunSeconds(1);
        // The own record is set before the leaderboard opens, under index 5, which is the world
        // boss's; a score of 1 makes the player's place predictable.
        Running<Rankings>().SetRankHighestScore(5, {.mHighestScore_ = 1, .mTime_ = 1});
        game.Tap("UI_WorldBoss/Btn_Leaderboard");
        game.WaitFor("UI_Ranking");
        board = UI_Manager::Find<UI_Ranking>();
        REQUIRE(board);
        REQUIRE(game.RunUntil([this] { return !board->Rows().empty(); }, 10));
    }

    // Found once the window is open, at the end of the constructor.
    Handle<UI_Ranking> board;
};

}  // namespace

TEST_CASE("the world boss's board lists the other players, keeps a few rows and moves them as it scrolls") {
    BossBoard menu;
    UI_Ranking& board = *menu.board;
    CHECK(board.GetRankType() == RankType::RT_WorldBoss);
    const auto& rows = board.RankData();
    // Without more entries than rows the window would have nothing to scroll to, and the checks on
    // moved rows would prove nothing.
    REQUIRE(rows.size() > static_cast<size_t>(UI_Ranking::kMostRows));
    // Sorted from the highest score down; equal scores may stand side by side.
    CHECK(std::ranges::is_sorted(rows, std::greater{}, [](const auto& row) { return row->mScore_; }));
    CHECK(board.Rows().size() == static_cast<size_t>(UI_Ranking::kMostRows));
    CHECK(board.RowRanks().front() == 1);
    // A score of 1 is below every rival's: the own row comes last, or reads "1000+" beside a full board.
    const auto own =
        std::ranges::find(rows, NetHost::Current().LoginUuid(), [](const auto& row) { return row->mUuid_; });
    // The place is the index in the data plus one: an own row at index 20 reads "21".
    CHECK(menu.game.Read("UI_Ranking/Text_Rank_Num") ==
          (own == rows.end() ? "1000+" : std::to_string(own - rows.begin() + 1)));
    CHECK(menu.game.Read("UI_Ranking/Text_Score") == "1");

    const Handle<Node> content = board.GetNode().FindDescendant("Content");
    REQUIRE(content);
    // Three and a half steps put three rows wholly out of view. The first row then shows rank 4,
    // and the half step keeps the position well away from the point where the rows change.
    content->GetComponent<UiRect>()->SetAnchoredPosition(eAxisY, UI_Ranking::kStep * 3.5f);
    menu.game.Step(2);
    CHECK(board.RowRanks().front() == 4);
    CHECK(board.RowRanks().back() == 3 + UI_Ranking::kMostRows);
    const auto& fourth = board.Rows().front();
    REQUIRE(fourth);
    // The row must carry the data of its new rank, not just the number: rank 4 is entry 3.
    CHECK(fourth->Data() == rows[3]);
    // Scrolling back to the top has to move the rows the other way and give them their first data
    // again.
    content->GetComponent<UiRect>()->SetAnchoredPosition(eAxisY, 0.f);
    menu.game.Step(2);
    CHECK(board.RowRanks().front() == 1);
    CHECK(board.Rows().front()->Data() == rows[0]);

    menu.game.Tap("UI_Ranking/Btn_Close");
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_Ranking"));
}

TEST_CASE("the illegal zone's panel shows its board in eight rows and the player's own row") {
    ActivityWindowFixture menu;
    Running<Rankings>().SetRankHighestScore(LeaderboardSAComponent::kZoneRanking, {.mHighestScore_ = 1, .mTime_ = 1});
    menu.TapActivity("ActivityMap_IllegalZone");
    menu.game.WaitFor("UI_IllegalZone_Main");
    // This board is a panel inside the zone's window, not a window of its own, so it is found by
    // node and component.
    const auto panel = UI_Manager::GetInstance()->GetWindow("UI_IllegalZone_Main")->FindDescendant("Leaderboard");
    REQUIRE(panel);
    const auto board = panel->GetComponent<LeaderboardSAComponent>();
    REQUIRE(board);
    REQUIRE(menu.game.RunUntil([&] { return !board->Rows().empty(); }, 10));
    CHECK(board->GetRankType() == RankType::RT_IllegalZone);
    // A short board shows as many rows as it has entries: five entries would give five rows, not
    // eight.
    CHECK(board->Rows().size() == std::min<size_t>(LeaderboardSAComponent::kMostRows, board->RankData().size()));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Main", "Network_Connect"));
    CHECK(menu.game.Read("UI_IllegalZone_Main/Text_Score") == "1");
}

TEST_CASE(
    "a stage's ranking lists the first passes until the player has passed it, then the fastest with the own time") {
    ActivityWindowFixture menu;
    // A stage the player has not passed, so the window has no own time to show. The current stage
    // must be set before the window opens.
    const auto stage = Running<StageCatalogue>().GetStageData(ActivityWindowFixture::kStage + 5);
    REQUIRE(stage);
    Manager<CurrentBattle>().mCurrentStageIndex_ = ActivityWindowFixture::kStage + 5;
    UI_Manager::Open<UI_LevelRank>();
    menu.game.WaitFor("UI_LevelRank");
    auto window = UI_Manager::Find<UI_LevelRank>();
    REQUIRE(window);
    menu.game.RunSeconds(2);
    CHECK_FALSE(window->PassStage());
    CHECK(menu.Shown("UI_LevelRank", "Text_First_Pass_Title"));
    CHECK_FALSE(menu.Shown("UI_LevelRank", "Bg_LevelRankMe"));
    CHECK_FALSE(menu.Shown("UI_LevelRank", "Network_Connect"));
    menu.game.Tap("UI_LevelRank/Btn_Close");
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_LevelRank"));

    // A stage passed long ago, whose board of fastest passes the rivals fill.
    const auto first = Running<StageCatalogue>().GetStageData(0);
    REQUIRE(first);
    Manager<CurrentBattle>().mCurrentStageIndex_ = 0;
    // Records are kept by the stage's sort id, not by its index in the catalogue. A stored time is
    // what makes the stage count as passed; 3 * 3600 + 120 s reads "03:02:00" below.
    Manager<StageRecords>().mFastestPassStageRankDic[first->mSortId_] = 3 * 3600 + 120;
    UI_Manager::Open<UI_LevelRank>();
    menu.game.WaitFor("UI_LevelRank");
    window = UI_Manager::Find<UI_LevelRank>();
    REQUIRE(window);
    REQUIRE(menu.game.RunUntil([&] { return !menu.Shown("UI_LevelRank", "Network_Connect"); }, 10));
    CHECK(window->PassStage());
    CHECK(window->BoardStage() == first->mSortId_);
    CHECK(menu.Shown("UI_LevelRank", "Text_Fastest_Pass_Title"));
    CHECK(menu.Shown("UI_LevelRank", "Bg_LevelRankMe"));
    CHECK(menu.game.Read("UI_LevelRank/Text_Time") == "03:02:00");
    // The notice for an empty board must show exactly when there are no entries, whatever number
    // the server returns.
    CHECK(menu.Shown("UI_LevelRank", "NoData") == window->RankData().empty());
}

TEST_CASE("the gallery's player with a time on a stage's board has a place: in the board or beyond it") {
    ActivityWindowFixture menu;
    const GalleryEntry* entry = FindGalleryEntry("UI_LevelRank");
    // The inner parentheses are needed: doctest can't take apart an expression with && or || in
    // its macros.
    REQUIRE((entry && entry->before));
    // The gallery's own preparation gives the player a time, so it has to run before the window
    // opens.
    entry->before();
    UI_Manager::Open<UI_LevelRank>();
    menu.game.WaitFor("UI_LevelRank");
    REQUIRE(menu.game.RunUntil([&] { return !menu.Shown("UI_LevelRank", "Network_Connect"); }, 10));
    REQUIRE(menu.Shown("UI_LevelRank", "Bg_LevelRankMe"));
    const std::string place = menu.game.Read("UI_LevelRank/Text_Rank_Num");
    // The place depends on the rivals' times, so either form passes: a plain number, or the text
    // for a place beyond the page.
    CHECK((place == ranking::BeyondTheBoard(UI_LevelRank::kPageSize) || TryParse<int>(place).has_value()));
}

TEST_CASE("in Arabic a stage's ranking writes a place beyond its board as the power ranking does") {
    ActivityWindowFixture menu;
    UseLanguage("AR");
    const auto first = Running<StageCatalogue>().GetStageData(0);
    REQUIRE(first);
    Manager<CurrentBattle>().mCurrentStageIndex_ = 0;
    // Slower than every rival of a full board.
    Manager<StageRecords>().mFastestPassStageRankDic[first->mSortId_] = 30 * 3600;
    UI_Manager::Open<UI_LevelRank>();
    menu.game.WaitFor("UI_LevelRank");
    const auto window = UI_Manager::Find<UI_LevelRank>();
    REQUIRE(window);
    REQUIRE(menu.game.RunUntil([&] { return !menu.Shown("UI_LevelRank", "Network_Connect"); }, 10));
    // On a board that isn't full, even the slowest time would get a numbered place, and the text
    // for one beyond it would not appear.
    REQUIRE(window->RankData().size() >= static_cast<size_t>(UI_LevelRank::kPageSize));
    // The words of the place stay on one line together.
    CHECK(menu.game.Read("UI_LevelRank/Text_Rank_Num") == engine::KeptWhole("خارج أول 100"));
}

TEST_CASE("a rival's row opens that player's profile, and closing a zone board offers the plane lesson once") {
    ActivityWindowFixture menu;
    NewPlayer::Give(ItemType::eGold, 100'000);
    NewPlayer::Give(ItemType::eMaterialPlane, 1000);
    Running<PlayerProgress>().mRankLevel_ = 50;
    // The flag starts cleared, so finding it set at the end shows that closing the zone's board
    // offered the lesson.
    Manager<TutorialFlags>().mUpgradePlaneTag_ = false;
    // Opens the ranking window for an activity and returns it once its rows have come;
    // InitRankIndex chooses the board after the window is open.
    const auto open = [&](int activity) {
        const auto board = UI_Manager::Open<UI_Ranking>();
        REQUIRE(board);
        board->InitRankIndex(activity);
        REQUIRE(menu.game.RunUntil([&] { return !board->Rows().empty(); }, 10));
        menu.game.RunSeconds(0.5);
        return board;
    };

    // On the proving ground's board no row opens a profile.
    auto board = open(Rankings::kTrialFieldRanking);
    board->Rows()[1]->GetNode().FindDescendant("SrcType")->GetComponent<Button>()->OnClick();
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_PlayerInfo"));
    menu.game.Tap("UI_Ranking/Btn_Close");
    menu.game.RunSeconds(1);
    // Closing the proving ground's board must not use up the lesson, which belongs to the zone's
    // board.
    CHECK_FALSE(Manager<TutorialFlags>().mUpgradePlaneTag_);

    board = open(3);
    const auto rival = board->Rows()[1];
    // The profile check needs another player's row, so the test stops here if the second row is
    // the player's own.
    REQUIRE_FALSE(rival->IsOwn());
    rival->GetNode().FindDescendant("SrcType")->GetComponent<Button>()->OnClick();
    menu.game.WaitFor("UI_PlayerInfo");
    // The profile is taken away first, so that the tap that follows reaches the ranking window's
    // close button.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_PlayerInfo", true);
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_Ranking/Btn_Close");
    menu.game.RunSeconds(1);
    CHECK(Manager<TutorialFlags>().mUpgradePlaneTag_);
}
