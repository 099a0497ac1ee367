/*
 * Checks the duel catalogue's ladder, pass, phrases and waves, along with the portraits tied to
 * owned pilots. Some cases swap the loaded tables for tiny ones to reach edge cases, while others
 * hold the shipped tables to exact numbers. Boss waves also depend on PvpDuel::mPvpFriendlyType_,
 * a shared setting that each case sets before it draws. Random picks are tested by repeated draws
 * or by a range.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/hangar/PilotData.h"
#include "data/profile/AvatarData.h"
#include "data/pvp/PvpChatMessage.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/rewards/PassAward.h"
#include "data/stages/BattleWaveData.h"
#include "game/modes/PvpDuel.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "support/game/NewPlayer.h"

namespace {

// Only the needed score is filled in, since that is what the lookup by score is checked against.
std::shared_ptr<PvpRankScoreData> Rung(int score) {
    auto rung = std::make_shared<PvpRankScoreData>();
    rung->mNeedScore_ = score;
    return rung;
}

}  // namespace

TEST_CASE("a score reaches the last rung that it is not below") {
    NewPlayer game;
    PvpCatalogue& pvp = Running<PvpCatalogue>();
    pvp.mPvpRankScoreDataList_.clear();
    // An empty ladder has no lowest rung to fall back on, so the answer is null.
    CHECK(pvp.GetPvpRankScoreDataByScore(100) == nullptr);
    // The size before each insertion is the next key, so the rungs get the keys 0 to 3 in rising
    // order of score.
    for (const int score : {0, 600, 900, 1200})
        pvp.mPvpRankScoreDataList_[pvp.mPvpRankScoreDataList_.size()] = Rung(score);
    // A rung is reached at its exact score, as 900 shows. A score beneath the whole ladder, such
    // as -10, is still given the first rung.
    const std::pair<int, int> cases[] = {{650, 600}, {50, 0}, {5000, 1200}, {900, 900}, {-10, 0}};
    for (const auto& [score, reached] : cases) {
        CAPTURE(score);
        CHECK(pvp.GetPvpRankScoreDataByScore(score)->mNeedScore_ == reached);
    }

    // The claimed marks travel as bits; a short array clears what it does not cover.
    pvp.mPvpRankRewardGetBits({true, false, true, true});
    // One mark comes back for each of the four rungs.
    CHECK(pvp.mPvpRankRewardGetBits() == std::vector<bool>{true, false, true, true});
    pvp.mPvpRankRewardGetBits({true});
    CHECK(pvp.mPvpRankRewardGetBits() == std::vector<bool>{true, false, false, false});
}

TEST_CASE("the duel pass's steps add up their wins, and phrases are drawn by their kind") {
    NewPlayer game;
    PvpCatalogue& pvp = Running<PvpCatalogue>();
    int wins = 0;
    // The sum grows inside the check itself, so each step is compared with its own wins plus those
    // of the steps before it. This relies on the dictionary being walked in row order.
    for (const auto& [row, step] : pvp.mPvpBattlePassDic_)
        CHECK(step->mCurrentNeedAllWins_ == (wins += step->mNeedWins_));
    REQUIRE(pvp.mPvpBattlePassDic_.size() >= 3);
    CHECK(pvp.GetPvpBattlePassDataByIndex(2)->mCurrentNeedAllWins_ == 3);
    CHECK(pvp.GetPvpBattlePassDataByIndex(-1) == nullptr);

    REQUIRE_FALSE(pvp.mPvpChatMessageDic_.empty());
    // The kind is taken from the first phrase, so at least one phrase is sure to match. Adding
    // 1000 to it below gives a kind that is expected to have none.
    const int kind = pvp.mPvpChatMessageDic_.begin()->second->mType_;
    // Drawn ten times because a single random pick could have the right kind by luck.
    for (int draw = 0; draw < 10; ++draw) CHECK(pvp.GetPvpChatMessageDataByType(kind)->mType_ == kind);
    CHECK(pvp.GetPvpChatMessageDataByType(kind + 1000) == nullptr);
}

TEST_CASE("a rival's trick sends in a wave that its text names, and none for a text that names no number") {
    NewPlayer game;
    PvpCatalogue& pvp = Running<PvpCatalogue>();
    // The one wave is shared by the enemy list and the coin boss list, so a change to its text is
    // seen through both.
    const auto wave = std::make_shared<BattleWaveData>();
    pvp.mPvpEnemyLevelWaveDataList_ = {wave};
    pvp.mPvpCoinBossLevelWaveDataList_ = {wave};
    pvp.mPvpDiamondBossLevelWaveDataList_.clear();

    wave->mWaveCreateRandomStr_ = "12/15/19";
    std::set<int> seen;
    // If the three numbers are equally likely, the chance that 60 draws miss one of them is about
    // 3 * (2/3)^60, far below one in a billion.
    for (int draw = 0; draw < 60; ++draw) seen.insert(pvp.GetPvpRandomEnemyWaveIndex());
    CHECK(seen == std::set<int>{12, 15, 19});

    // A lone number needs no slash. An empty text, a number with letters after it and a different
    // separator all give -1, so 7a is not read as 7.
    const std::pair<std::string, int> texts[] = {{"7", 7}, {"", -1}, {"7a", -1}, {"3:4", -1}};
    for (const auto& [text, number] : texts) {
        CAPTURE(text);
        wave->mWaveCreateRandomStr_ = text;
        CHECK(pvp.GetPvpRandomEnemyWaveIndex() == number);
    }

    wave->mWaveCreateRandomStr_ = "7";
    *PvpDuel::mPvpFriendlyType_ = PvpFriendlyType::eNormal;
    // The stakes choose the boss list: normal duels have none, coin stakes use the coin list with
    // its 7, and gem stakes find the list emptied above. Both kinds of miss give -1.
    CHECK(pvp.GetPvpRandomBossWaveIndex() == -1);
    *PvpDuel::mPvpFriendlyType_ = PvpFriendlyType::eCoin5000;
    CHECK(pvp.GetPvpRandomBossWaveIndex() == 7);
    *PvpDuel::mPvpFriendlyType_ = PvpFriendlyType::eDiamond100;
    CHECK(pvp.GetPvpRandomBossWaveIndex() == -1);  // no gem boss waves
    // Types without a list of their own answer a null pointer, so callers have to test it before
    // they use it.
    CHECK(pvp.GetPvpBattleWaveByType(PvpLevelDataType::eNormal) == nullptr);
    CHECK(pvp.GetPvpBattleWaveByType(PvpLevelDataType::eEnemyLevel)->size() == 1);
}

TEST_CASE("the duel waves are cut by row, and the ambush names formations to draw from") {
    NewPlayer game;
    const PvpCatalogue& pvp = Running<PvpCatalogue>();
    // The lists are slices of rows, so adding or removing waves in the table can move the cuts.
    // These counts then have to change with it.
    CHECK(pvp.mPvpBattleWaveDataList_.size() == 95);
    CHECK(pvp.mPvpCoinLevelWaveDataList_.size() == 40);
    CHECK(pvp.mPvpDiamondLevelWaveDataList_.size() == 40);
    CHECK(pvp.mPvpCoinBossLevelWaveDataList_.size() == 7);
    CHECK(pvp.mPvpDiamondBossLevelWaveDataList_.size() == 6);
    CHECK(pvp.GetPvpRandomEnemyWaveIndex() > 0);
}

TEST_CASE("a pilot's portrait may be worn only while the pilot is owned") {
    NewPlayer game;
    AvatarCatalogue& avatars = Running<AvatarCatalogue>();
    Roster& roster = Running<Roster>();
    // Pilot 2 becomes the only one owned, whatever the new player started with.
    for (const auto& [type, pilot] : roster.mAllPilotDataDic_) pilot->mGotTag_ = type == static_cast<PilotType>(2);
    const int pilots = static_cast<int>(roster.mAllPilotDataDic_.size());
    // Portraits that need no pilot come first, followed by one for each pilot.
    REQUIRE(static_cast<int>(avatars.GetAllAvatarData().size()) == AvatarCatalogue::kFirstPilotAvatar + pilots);

    // False asks for a refresh. RefreshAvatarData does nothing while the flag is true, and it sets
    // the flag itself once it has run.
    Running<PlayerProfile>().mIsRefreshAvatar_ = false;
    avatars.RefreshAvatarData();
    for (const auto& [row, avatar] : avatars.GetAllAvatarData()) {
        CAPTURE(row);
        // Row 24 belongs to pilot 2, which puts the first pilot's portrait at row 22 and pilot
        // 3's, used below, at row 25.
        CHECK(avatar->mIsUnlcok_ == (row < AvatarCatalogue::kFirstPilotAvatar || row == 24));
    }

    // Once refreshed, it waits until the pilot window asks again.
    roster.mAllPilotDataDic_.at(static_cast<PilotType>(3))->mGotTag_ = true;
    avatars.RefreshAvatarData();
    CHECK_FALSE(avatars.GetAvatarDataByIndex(25)->mIsUnlcok_);
    Running<PlayerProfile>().mIsRefreshAvatar_ = false;
    avatars.RefreshAvatarData();
    CHECK(avatars.GetAvatarDataByIndex(25)->mIsUnlcok_);

    // An index beyond the table gives null, not a default portrait.
    Running<PlayerProfile>().mAvatarIndex_ = 500;
    CHECK(avatars.GetCurAvatarData() == nullptr);
    Running<PlayerProfile>().mAvatarIndex_ = 3;
    CHECK(avatars.GetCurAvatarData()->mIndex_ == 3);
}

TEST_CASE("a rival's boss trick sends in one of the bosses' formations for the stakes of the duel") {
    NewPlayer game;
    const PvpCatalogue& pvp = Running<PvpCatalogue>();
    // One coin stake and one gem stake, so that both boss lists of the shipped table are drawn
    // from.
    for (const auto stakes : {PvpFriendlyType::eCoin1000, PvpFriendlyType::eDiamond100}) {
        *PvpDuel::mPvpFriendlyType_ = stakes;
        const int wave = pvp.GetPvpRandomBossWaveIndex();
        // The draw is random, so only its range is held. A miss would show up as -1 and fail the
        // lower bound.
        CHECK(wave >= 4);
        CHECK(wave <= 8);
    }
}

TEST_CASE("a score's league floor is the lowest score of the league that it stands in, and 0 in the first") {
    NewPlayer game;
    const PvpCatalogue& pvp = Running<PvpCatalogue>();
    // The shipped ladder: Cadet 0 and 300, Wingmate 600 and 750, Scout 900 and 1050, ...
    const std::pair<int, int> cases[] = {{50, 0}, {299, 0}, {650, 600}, {750, 600}, {1000, 900}};
    // 750 is a rung of its own, but its league begins at 600, so 600 is the floor. Likewise 1000
    // has passed 900 but not 1050, and its league begins at 900.
    for (const auto& [score, floor] : cases) {
        CAPTURE(score);
        CHECK(pvp.GetPvpRankPhasesMinValue(score) == floor);
    }
}
