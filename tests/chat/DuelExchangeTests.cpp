/*
 * Drives a duel through the static state of PvpMatch: tests put states into its dictionary, by
 * hand or as JSON, and then ask who has won. The static state outlives a test, so the fixture
 * clears it first and the table-driven cases clear it again for each row. The computer's rival
 * takes the same path: InsertPvpRobot makes up the player, GetRobbotPvpInfo moves it on by one
 * tick, and its state lands in the same dictionary under kRobotKey, where PvpOutcome judges it.
 * The stakes and the weighted draw are plain functions checked by value.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <thread>

#include "chat/PvpMatch.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/profile/PlayerInfo.h"
#include "data/rules/QualityType.h"
#include "framework/json/Json.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/modes/PvpStanding.h"
#include "net/http/BackEndEnvelope.h"
#include "support/game/NewPlayer.h"

namespace {

/// A duel's manager with the player's own state and one rival's, as the exchange leaves them.
struct Duel {
    // The member game is built before this body runs, so the clear already finds a player in
    // place. The update flag is set after the clear, which therefore cannot undo it.
    Duel() {
        PvpMatch::ClearSelfPvpInfo();
        PvpMatch::mIsPvpUpdate_ = true;
    }

    static std::string Own() { return BackEndEnvelope::UUID(); }

    // Replaces whatever record the key had with a fresh one. The maximum is fixed at 100, and the
    // outcome cases use just 0 or 50 hit points, for down or flying.
    static void Put(const std::string& uuid, int wave, int hp, int overTag = 0) {
        auto info = std::make_shared<PvpInfo>();
        info->mCurWave_ = wave;
        info->mPlayerHp_ = hp;
        info->mMaxPlayerHp_ = 100;
        info->mOverTag_ = overTag;
        (*PvpMatch::mPvpPlayerInfoDic_)[uuid] = std::move(info);
    }

    // Holds the full set of eight keys, since a state that lacks one is not taken. Skill lists
    // travel as one text joined by "|", and an empty text stands for no skills.
    static std::string State(int wave, const std::string& attacks = "", int talk = 0) {
        Json state = Json::object();
        json::Put(state, "name", "Rival");
        json::Put(state, "wave", wave);
        json::Put(state, "hp", 50);
        json::Put(state, "maxHp", 100);
        json::Put(state, "GetSkillIdArray", "3|4");
        json::Put(state, "AttackSkillArray", attacks);
        json::Put(state, "OverTag", 0);
        json::Put(state, "TalkTag", talk);
        return json::Compact(state);
    }

    NewPlayer game;
};

}  // namespace

TEST_CASE_FIXTURE(Duel, "who has won is each side's own reading of the two last states") {
    struct Case {
        int ownWave, ownHp, rivalWave, rivalHp, rivalOver;
        // True is a win for the own side, false a loss, and empty means that the duel is still
        // open.
        std::optional<bool> outcome;
        bool countDown = false;
    };
    // A lead of four waves decides (14 to 10) and one of three does not (13 to 10), yet at the end
    // 41 to 40 is enough. A side that is down wins or loses by wave alone once both are down;
    // while the other flies behind it, the count-down runs instead. The rival's OverTag is told
    // from its own side and outweighs the waves: with 2 the own side wins at 5 to 30, with 1 it
    // loses at 30 to 5.
    for (const Case& c : {
             Case{14, 50, 10, 50, 0, true},               // four waves ahead, both flying
             Case{10, 50, 14, 50, 0, false},              //
             Case{10, 50, 13, 50, 0, std::nullopt},       // three is no lead
             Case{41, 50, 40, 50, 0, true},               // the last wave reached alive
             Case{40, 50, 41, 50, 0, false},              //
             Case{12, 50, 11, 0, 0, true},                // the rival is down behind
             Case{12, 50, 13, 0, 0, std::nullopt, true},  // down ahead: the count-down runs
             Case{12, 0, 13, 50, 0, false},               // down behind a live rival
             Case{12, 0, 11, 50, 0, std::nullopt, true},  // down ahead of a live one: the count-down runs
             Case{12, 0, 12, 0, 0, false},                // both down at one wave lose
             Case{12, 0, 11, 0, 0, true},                 //
             Case{5, 50, 30, 50, 2, true},                // the rival reports its loss
             Case{30, 50, 5, 50, 1, false},               // or its win
         }) {
        CAPTURE(c.ownWave);
        CAPTURE(c.rivalWave);
        // Each row needs a clean start, as the records and the count-down are static and could
        // reach into the next row.
        PvpMatch::ClearSelfPvpInfo();
        Put(Own(), c.ownWave, c.ownHp);
        Put("rival", c.rivalWave, c.rivalHp, c.rivalOver);
        CHECK(PvpMatch::PvpOutcome() == c.outcome);
        CHECK(*PvpMatch::mIsStartCountDown_ == c.countDown);
    }
    // A count-down that has run out ends the duel the way it points.
    PvpMatch::ClearSelfPvpInfo();
    // The same state as the row 12, 0, 11, 50 above, which stayed open with the count-down
    // running. With the waiting time at 0 it is a win, because the own side got one wave further
    // before it went down.
    Put(Own(), 12, 0);
    Put("rival", 11, 50);
    PvpMatch::mPvpWaitingCountDownTime_ = 0;
    // Compares the optional itself, so an undecided duel fails the check just as a loss does.
    CHECK(PvpMatch::PvpOutcome() == true);
    CHECK_FALSE(*PvpMatch::mIsStartCountDown_);
}

TEST_CASE_FIXTURE(Duel, "a rival's state is read whole or not at all, and its tricks apply once each") {
    PvpMatch::ParsePvpInfoJson("rival", State(-3, "1|2"));
    const auto* read = PvpMatch::mPvpPlayerInfoDic_->TryGet("rival");
    REQUIRE(read);
    // A wave below zero is held at 0: -3 was sent.
    CHECK((*read)->mCurWave_ == 0);
    CHECK((*read)->mCurGetSkillList_ == std::vector<std::string>{"3", "4"});
    InteractionSkills& tricks = Manager<InteractionSkills>();
    CHECK(tricks.mAddInteractionSkillIndexList_ == std::vector<int>{1, 2});
    // The rival sends its whole list of tricks each time, and just the new ones are taken over:
    // 1|2 followed by 1|2|5|6 adds 5 and 6, and the same list once more adds nothing.
    PvpMatch::ParsePvpInfoJson("rival", State(4, "1|2|5|6"));
    CHECK(tricks.mAddInteractionSkillIndexList_ == std::vector<int>{1, 2, 5, 6});
    PvpMatch::ParsePvpInfoJson("rival", State(5, "1|2|5|6"));
    CHECK(tricks.mAddInteractionSkillIndexList_.size() == 4);

    // A state that lacks a key, or is no JSON, leaves the last one.
    Json partial = json::Parse(State(9));
    // Wave 9 is otherwise a sound state, so if any of it were taken before the missing key was
    // noticed, the wave below would read 9 and not 5.
    partial.erase("TalkTag");
    PvpMatch::ParsePvpInfoJson("rival", json::Compact(partial));
    PvpMatch::ParsePvpInfoJson("rival", "{not json");
    CHECK((*PvpMatch::mPvpPlayerInfoDic_->TryGet("rival"))->mCurWave_ == 5);

    // The reset forgets the room, the states and the tricks, and the computer's rival with them.
    PvpMatch::mIsAddPvpRobbot_ = true;
    // The robot flag was raised by hand just before, so that the reset has something to take back.
    PvpMatch::ClearSelfPvpInfo();
    CHECK(PvpMatch::mPvpPlayerInfoDic_->empty());
    CHECK(tricks.mAddInteractionSkillIndexList_.empty());
    CHECK_FALSE(*PvpMatch::mIsAddPvpRobbot_);
    CHECK(*PvpMatch::mPvpRobbotWaveTime_ == 0);
}

TEST_CASE_FIXTURE(Duel, "the own state carries a phrase in one update, and the last five skills") {
    // Six skills go in and the list holds five, so the eldest, 1, drops out and the others keep
    // their order.
    for (int skill = 1; skill <= 6; ++skill) PvpMatch::AddPvpSelfSkillIndex(skill);
    CHECK(*PvpMatch::mPvpSelfSkillIndexList_ == std::vector<int>{2, 3, 4, 5, 6});
    PvpMatch::mBattleTalkTag_ = 2;
    // Parsed once and kept for the checks below, because building the own state spends the phrase:
    // the first call carries TalkTag 2, the next one 0. An extra call elsewhere would swallow a
    // phrase before it is sent.
    const Json first = json::Parse(PvpMatch::GetSelfPvpInfo(true, 0));
    CHECK(json::Int(first, "TalkTag") == 2);
    CHECK(json::Text(first, "GetSkillIdArray") == "2|3|4|5|6");
    CHECK(json::Int(first, "hp") == -1);
    CHECK(json::Int(json::Parse(PvpMatch::GetSelfPvpInfo(true, 0)), "TalkTag") == 0);
    // Building the state also files it under the player's own uuid, the key under which the
    // outcome cases put the own side.
    CHECK(PvpMatch::mPvpPlayerInfoDic_->TryGet(Own()));
}

TEST_CASE("the stakes, their rooms and their prizes") {
    struct Case {
        int costType, amount;
        PvpFriendlyType type;
        const char* prefix;
        int prize;
    };
    // Cost type 0 goes with the coin stakes and 1 with the diamond stake, and the prize is 1.75
    // times the stake, so 1000 gives 1750. The last three rows match no stake: 1000 and 100 are
    // known amounts but with the wrong cost type, and cost type 2 has none. They fall back to
    // eNormal, with no prefix and no prize.
    for (const Case& c : {Case{0, 1000, PvpFriendlyType::eCoin1000, "mCoin1000", 1750},
                          Case{0, 5000, PvpFriendlyType::eCoin5000, "mCoin5000", 8750},
                          Case{0, 10000, PvpFriendlyType::eCoin10000, "mCoin10000", 17500},
                          Case{1, 100, PvpFriendlyType::eDiamond100, "mDiamond100", 175},
                          Case{1, 1000, PvpFriendlyType::eNormal, "", 0}, Case{0, 100, PvpFriendlyType::eNormal, "", 0},
                          Case{2, 100, PvpFriendlyType::eNormal, "", 0}}) {
        CAPTURE(c.amount);
        const PvpFriendlyType type = PvpMatch::GetPvpFriendlyTypeByCostTypeAndCostNum(c.costType, c.amount);
        CHECK(type == c.type);
        CHECK(PvpMatch::RoomPrefixOf(type) == c.prefix);
        CHECK(PvpMatch::PrizeOf(type) == c.prize);
    }
    // A quick start's chat topic is no room number, and a notice's members are whole uuids.
    CHECK_FALSE(PvpMatch::RoomNumber("3017:mCoin1000_7"));
    // The text must be a number as a whole: the topic above starts and ends with digits and still
    // gives nothing.
    CHECK(PvpMatch::RoomNumber("42") == 42);
    // Splits at the comma alone, so the hyphens inside a uuid do not break it up.
    CHECK(PvpMatch::SplitMembers("0f3e2a10-9b1c-4d2e-8f00-1a2b3c4d5e6f,c") ==
          std::vector<std::string>{"0f3e2a10-9b1c-4d2e-8f00-1a2b3c4d5e6f", "c"});
}

TEST_CASE("a weighted draw takes the first running sum that reaches it") {
    // The weights 20 and 80 give the running sums 20 and 100. A roll of 0 or 20 is reached by the
    // first sum and 21 by the second; the upper edge belongs to the lower entry. With 70, 29 and 1
    // the sums are 70, 99 and 100, so just 100 gets the last entry.
    CHECK(PvpMatch::WeightedDraw({20, 80}, 0) == 0);
    CHECK(PvpMatch::WeightedDraw({20, 80}, 20) == 0);
    CHECK(PvpMatch::WeightedDraw({20, 80}, 21) == 1);
    CHECK(PvpMatch::WeightedDraw({70, 29, 1}, 99) == 1);
    CHECK(PvpMatch::WeightedDraw({70, 29, 1}, 100) == 2);
}

TEST_CASE_FIXTURE(Duel, "the computer plays its hardest while the pool of the stake's currency is low") {
    PvpStanding& pools = Manager<PvpStanding>();
    struct Case {
        PvpFriendlyType stake;
        int coins, gems;
        bool crazy;
    };
    // The limits are 8000 coins and 700 diamonds, and a pool exactly at its limit is no longer
    // low. The other currency's pool is set to point the opposite way, 7999 coins beside 1000
    // diamonds for instance, so reading the wrong pool fails the row.
    for (const Case& c :
         {Case{PvpFriendlyType::eCoin1000, 7999, 1000, true}, Case{PvpFriendlyType::eCoin1000, 8000, 0, false},
          Case{PvpFriendlyType::eDiamond100, 100'000, 699, true}, Case{PvpFriendlyType::eDiamond100, 0, 700, false}}) {
        PvpMatch::ClearSelfPvpInfo();
        // The stake and both pools have to be in place before InsertPvpRobot, which takes no
        // arguments and chooses the strength from this state.
        PvpMatch::mPvpFriendlyType_ = c.stake;
        pools.mPvpCoinPool_ = c.coins;
        pools.mPvpDiamondPool_ = c.gems;
        PvpMatch::InsertPvpRobot();
        CHECK(*PvpMatch::mIsAddPvpRobbot_);
        CHECK((*PvpMatch::mPvpRobbotType_ == PvpRobbotType::eCrazy) == c.crazy);
        const PlayerInfo& robot = **PvpMatch::mPvpRobbotPlayerInfo_;
        CHECK(robot.mNameStr_.starts_with("Player"));
        if (c.crazy) {
            CHECK(robot.mLevel_ >= 95);
            CHECK(robot.mLevel_ <= 100);
            CHECK(robot.mCurPlaneIndex_ >= 10);
        } else {
            // The two ranges overlap from 95 to 99, so a level alone does not tell the strength.
            CHECK(robot.mLevel_ >= 10);
            CHECK(robot.mLevel_ <= 99);
        }
        // Dressed in every slot but the skills', and with crystals that fit their sockets.
        for (const EquipGoodPos slot :
             {EquipGoodPos::eWeapon, EquipGoodPos::eArmor, EquipGoodPos::eLeftMicrochip, EquipGoodPos::eRightMicrochip,
              EquipGoodPos::eLeftWingman, EquipGoodPos::eRightWingman})
            CHECK(robot.mEquipedEquipmentDic_.TryGet(slot));
        CHECK_FALSE(robot.mEquipedEquipmentDic_.TryGet(EquipGoodPos::eLeftSkill));
        for (const auto& [group, sockets] : robot.mCrystalInlaidDic_) {
            // A socket may stand empty; a filled one must hold a crystal of its group's type.
            for (const auto& [socket, crystal] : sockets->mSlotInlaidDic_)
                if (crystal) CHECK(crystal->mCrystalType == sockets->mType_);
        }
    }
}

TEST_CASE("the computer's name comes from the game's clock, not the wall's, and reads as a new player's: no minus") {
    NewPlayer game;
    const auto name = [] {
        PvpMatch::InsertPvpRobot();
        return (*PvpMatch::mPvpRobbotPlayerInfo_)->mNameStr_;
    };
    const std::string first = name();
    CHECK(first.starts_with("Player"));
    // Lets the wall clock move on while the game's clock stands still, so a name made from the
    // wall clock would change here.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    CHECK(name() == first);
    // A single millisecond of the game's time is enough for another name.
    game.Clock().Advance(std::chrono::milliseconds(1));
    CHECK(name() != first);
    // The word and a number, as a new player's made-up name is, whatever the clock.
    for (int step = 0; step < 16; ++step) {
        game.Clock().Advance(std::chrono::minutes(7));
        const std::string later = name();
        CAPTURE(later);
        // "Player" has six letters. Without this check a bare "Player" would pass the next one,
        // since all_of holds for an empty rest.
        CHECK(later.size() > 6);
        // Takes unsigned char because isdigit is undefined for negative values, which a plain char
        // can have.
        CHECK(std::ranges::all_of(later.substr(6), [](unsigned char c) { return std::isdigit(c) != 0; }));
    }
}

TEST_CASE_FIXTURE(Duel,
                  "the computer's waves follow the player's at its strength's pace, and it loses at 0 hit points") {
    // The length of a wave is held to a range and not to one number, so the checks give bounds: 28
    // to 39 seconds for the easy robot at wave 16.
    CHECK(PvpMatch::RobotWaveSeconds(PvpRobbotType::eEasy, 16) >= 28);
    CHECK(PvpMatch::RobotWaveSeconds(PvpRobbotType::eEasy, 16) <= 39);
    CHECK(PvpMatch::RobotWaveSeconds(PvpRobbotType::eCrazy, 3) <= 6);
    PvpMatch::mPvpRobbotType_ = PvpRobbotType::eEasy;
    // The robot follows the player's progress, so the own side needs a state before the first
    // tick.
    Put(Own(), 2, 100);
    // A wave of 6 to 9 seconds is 12 to 18 ticks; the robot gains a skill with each new wave.
    for (int tick = 0; tick < 19; ++tick) PvpMatch::GetRobbotPvpInfo();
    const auto* robot = PvpMatch::mPvpPlayerInfoDic_->TryGet(PvpMatch::kRobotKey);
    REQUIRE(robot);
    // The 19 ticks go past the longest first wave, 18, and fall short of the 24 that two of the
    // shortest would take, so the wave is exactly 1 whatever length was drawn.
    CHECK((*robot)->mCurWave_ == 1);
    // The skill gained may land in either list, so the two sizes are added.
    CHECK((*robot)->mCurGetSkillList_.size() + (*robot)->mUseAtkSkillList_.size() == 1);
    CHECK((*robot)->mOverTag_ == 0);
    // Set on the robot's own record; the next tick turns 0 hit points into OverTag 2 in the
    // dictionary, which PvpOutcome reads as the rival's loss.
    PvpMatch::mRobbotPvpInfo_->mPlayerHp_ = 0;
    PvpMatch::GetRobbotPvpInfo();
    CHECK((*PvpMatch::mPvpPlayerInfoDic_->TryGet(PvpMatch::kRobotKey))->mOverTag_ == 2);
    CHECK(PvpMatch::PvpOutcome() == true);
}
