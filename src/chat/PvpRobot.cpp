// The computer's rival of a quick start that nobody joined: a made-up profile, and a run that keeps near the
// player's, at a pace that its strength sets.

#include <algorithm>

#include "chat/PvpMatch.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/profile/PlayerInfo.h"
#include "data/rules/QualityType.h"
#include "game/Facets.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "net/http/BackEndEnvelope.h"
#include "tables/Avatar.h"
#include "tables/Crystal.h"
#include "tables/Handbook.h"
#include "tables/InteractionSkill.h"

namespace {

/// From min to max, both included.
int Between(int min, int max) {
    // The range leaves out its upper bound, so one is added to make max itself a possible draw.
    return Random::Range(min, max + 1);
}

// A hundred equally likely values, so a test like `Percent() <= 20` holds for 21 of them, 0 to 20.
int Percent() {
    return Between(0, 99);
}

// The list must not be empty, since there would be no valid index; callers test for that or pass a
// fixed list. The result refers into the list and lives no longer than it does.
template <class T>
const T& PickOf(const std::vector<T>& list) {
    return list[static_cast<size_t>(Between(0, static_cast<int>(list.size()) - 1))];
}

// InsertPvpRobot has to choose the strength before a draw that reads it here.
PvpRobbotType Strength() {
    return *PvpMatch::mPvpRobbotType_;
}

// The player's state as last kept among the players', or null while there is none. The pointer is
// borrowed from the dictionary, so use it within the tick and don't store it.
const PvpInfo* OwnState() {
    const auto* own = PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEndEnvelope::UUID());
    return own && *own ? own->get() : nullptr;
}

/// The pages of the handbook that dress the robot, and the slots that each fills.
struct Page {
    int row;
    // Each slot makes its own draw from the page's pieces.
    std::vector<EquipGoodPos> slots;
};
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages{
        {0, {EquipGoodPos::eWeapon}},
        {1, {EquipGoodPos::eArmor}},
        {2, {EquipGoodPos::eLeftMicrochip, EquipGoodPos::eRightMicrochip}},
        {3, {EquipGoodPos::eLeftWingman, EquipGoodPos::eRightWingman}},
    };
    return pages;
}

/// The socket groups that carry crystals.
constexpr int kCrystalGroups = 6;

/// The crystal levels of a strength: the table holds five levels of each gem.
std::pair<int, int> CrystalLevels(PvpRobbotType type) {
    // Lowest and highest level, both included; a level is drawn between them for each socket.
    switch (type) {
        case PvpRobbotType::eHard:
            return {2, 3};
        case PvpRobbotType::eCrazy:
            return {4, 5};
        default:
            return {1, 1};
    }
}

/// The sockets filled in each group.
int CrystalSockets(PvpRobbotType type) {
    // The count is drawn anew at each call, so the groups of one robot can differ in how many
    // sockets they fill.
    switch (type) {
        case PvpRobbotType::eHard:
            return Between(2, 3);
        case PvpRobbotType::eCrazy:
            return Between(3, 4);
        default:
            return 1;
    }
}

}  // namespace

// With {20, 30, 50}, d = 20 gives place 0, d = 21 gives place 1 because 20 + 30 reaches it, and d
// = 51 gives place 2. A d above the whole sum falls to the last place.
int PvpMatch::WeightedDraw(const std::vector<int>& weights, int d) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= d) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

// The strength is settled first because the plane, level, pilot, equipment and crystal draws below
// all depend on it. The profile is stored at the end, once it is fully dressed.
void PvpMatch::InsertPvpRobot() {
    mIsAddPvpRobbot_ = true;
    // An odd time stamp makes an easy robot and an even one a hard robot; the limit check below
    // can still replace either with the crazy one.
    mPvpRobbotType_ = Calendar::GetTimeStamp(true) % 2 != 0 ? PvpRobbotType::eEasy : PvpRobbotType::eHard;
    // Every stake but the gem one counts as gold here, eNormal included.
    const bool gold = *mPvpFriendlyType_ != PvpFriendlyType::eDiamond100;
    if (Manager<PvpStanding>().IsUseLimitRobbot(gold)) mPvpRobbotType_ = PvpRobbotType::eCrazy;

    // The inner max keeps the range valid when the table has no rows; the avatar is then 0.
    const int avatar = Between(0, std::max(RowCount(tables::Avatar::kTable) - 1, 0));
    const std::string name = GetRandomName();
    const std::string country = GetRandomContury();
    const int vip = GetRandomVipOrMonthCardIndex();
    const int sex = GetRandomSex();
    const int plane = GetRandomPlayerPlaneIndex();
    const int level = GetRandomPlayerLevel();
    const int pilot = GetRandomPilotIndex();
    auto robot = std::make_shared<PlayerInfo>(avatar, level, name, country, std::string());
    // The same VIP draw goes in as the first and the last argument, so the two can't disagree.
    robot->Init(vip, 0, 0, plane, static_cast<PilotType>(pilot), 0, 0, sex, vip);
    robot->mEquipedEquipmentDic_ = GetRandomEquipmentDic();
    robot->mCrystalInlaidDic_ = GetRandomCrystalInlaidDic();
    mPvpRobbotPlayerInfo_ = std::move(robot);
}

std::string PvpMatch::GetRandomName() {
    // From the game's clock, which may be a test's; read unsigned, as a new player's made-up name is, so that the
    // computer's reads as a player's: the word and a number, never a minus.
    return "Player" + std::to_string(static_cast<uint32_t>(PlayerProfile::ClockNumber()));
}

const std::vector<std::string>& PvpMatch::CountryCodes() {
    // Built at the first call and kept for good, so references into the list stay valid.
    static const std::vector<std::string> codes = [] {
        // Every ISO 3166-1 alpha-2 code but AQ, BQ, EH, MF and SH, then the flags that are no country's.
        std::vector<std::string> list = Split(
            "AD AE AF AG AI AL AM AO AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BR BS BT BV BW BY BZ "
            "CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG ER ES ET FI FJ FK FM "
            "FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR "
            "IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MG MH MK "
            "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL "
            "PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD "
            "TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW",
            " ");
        // Both a code of its own and the prefix of the continents, as in "WW-AFR".
        const std::string world = "WW";
        for (const char* extra : {"EU", "XK"}) list.emplace_back(extra);
        list.push_back(world);
        for (const char* continent : {"AFR", "ASI", "AUS", "EUR", "NAM", "SAM"})
            list.push_back(world + "-" + continent);
        return list;
    }();
    return codes;
}

std::string PvpMatch::GetRandomContury() {
    return PickOf(CountryCodes());
}

int PvpMatch::GetRandomVipOrMonthCardIndex() {
    // Draws 0 to 20 give 0, 21 to 50 give 1 and 51 to 99 give 2.
    return WeightedDraw({20, 30, 50}, Percent());
}

int PvpMatch::GetRandomSex() {
    return WeightedDraw({30, 60, 10}, Percent());
}

// The crazy robot draws from a range of its own; the others first draw a group by weight, then a
// plane within it with equal chances.
int PvpMatch::GetRandomPlayerPlaneIndex() {
    static const std::vector<std::vector<int>> groups{{0, 1, 2, 3}, {4, 5, 6, 7, 8}, {9, 10, 11, 12}};
    switch (Strength()) {
        case PvpRobbotType::eCrazy:
            return Between(10, 13);
        case PvpRobbotType::eHard:
            // The 1 skips the first group: draws 0 to 40 take the second and 41 to 99 the third.
            return PickOf(groups[1 + WeightedDraw({40, 60}, Percent())]);
        default:
            return PickOf(groups[WeightedDraw({60, 30, 10}, Percent())]);
    }
}

// The level follows the player's own rank except for the crazy robot, whose level is 100 or at
// most five below it. One percent draw picks the branch, and a second draw picks the distance.
int PvpMatch::GetRandomPlayerLevel() {
    const int own = Running<PlayerProgress>().mRankLevel_;
    const int draw = Percent();
    switch (Strength()) {
        case PvpRobbotType::eCrazy:
            // Not held to the others' range.
            return WeightedDraw({80, 20}, draw) == 0 ? 100 : 100 - Between(0, 5);
        case PvpRobbotType::eHard: {
            const int level = WeightedDraw({80, 20}, draw) == 0 ? own + Between(1, 5) : own + Between(5, 8);
            // With an own level of 97 and a draw of 5, 102 is held down to 99.
            return std::clamp(level, 10, 99);
        }
        default: {
            const int level = WeightedDraw({90, 10}, draw) == 0 ? own - Between(1, 5) : own + Between(1, 5);
            // With an own level of 8 and a draw of 3 downwards, 5 is raised to 10.
            return std::clamp(level, 10, 99);
        }
    }
}

// Neighbouring strengths share a pilot: 2 can be easy or hard, 4 can be hard or crazy.
int PvpMatch::GetRandomPilotIndex() {
    switch (Strength()) {
        case PvpRobbotType::eCrazy:
            return Between(4, 6);
        case PvpRobbotType::eHard:
            return Between(2, 4);
        default:
            return Between(0, 2);
    }
}

// The result is no quality itself but a draw number, which AcceptedQualities turns into a pair of
// qualities for the same strength.
int PvpMatch::GetRandomEquipmentQuality() {
    switch (Strength()) {
        case PvpRobbotType::eCrazy:
            return WeightedDraw({20, 80}, Percent());
        case PvpRobbotType::eHard:
            return WeightedDraw({50, 50}, Percent());
        default:
            return WeightedDraw({70, 29, 1}, Percent());
    }
}

// The array has two places, so a draw that accepts a single quality names it twice.
std::array<QualityType, 2> PvpMatch::AcceptedQualities(PvpRobbotType type, int draw) {
    using enum QualityType;
    switch (type) {
        case PvpRobbotType::eCrazy:
            return draw == 0   ? std::array{eOrange, eOrange}
                   : draw == 1 ? std::array{eRed, eRed}
                               : std::array{ePurple, eOrange};
        case PvpRobbotType::eHard:
            return draw == 0 ? std::array{eBlue, ePurple} : std::array{ePurple, eOrange};
        default:
            return draw == 0   ? std::array{eGreen, eBlue}
                   : draw == 1 ? std::array{eBlue, ePurple}
                               : std::array{ePurple, eOrange};
    }
}

// The qualities are drawn once for the whole outfit, so its pages follow one standard. A page that
// yields no piece leaves its slots out of the result.
OrderedMap<EquipGoodPos, std::shared_ptr<BaseEquipmentData>> PvpMatch::GetRandomEquipmentDic() {
    const std::array<QualityType, 2> accepted = AcceptedQualities(Strength(), GetRandomEquipmentQuality());
    OrderedMap<EquipGoodPos, std::shared_ptr<BaseEquipmentData>> worn;
    for (const Page& page : Pages()) {
        if (page.row >= RowCount(tables::Handbook::kTable)) continue;
        std::vector<std::shared_ptr<BaseEquipmentData>> all;
        std::vector<std::shared_ptr<BaseEquipmentData>> kept;
        for (const DataLinkList& link : Links(tables::Handbook::kTable, page.row)) {
            // A link to something other than equipment fails the cast and is passed over.
            auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(link.table, link.row, 1));
            if (!piece) continue;
            // The level is set on the candidate, before the choice. The inner max keeps the range
            // valid for a piece whose highest level is 0.
            piece->mLv_ = Between(1, std::max(piece->mLvUpMaxLvVal_, 1));
            all.push_back(piece);
            if (std::ranges::find(accepted, piece->mQualityType_) != accepted.end()) kept.push_back(piece);
        }
        // A page without a piece of those qualities dresses the robot in any of its pieces.
        const auto& from = kept.empty() ? all : kept;
        if (from.empty()) continue;
        // The slots of a pair draw independently from the same list, so both can hold the same
        // shared piece.
        for (const EquipGoodPos slot : page.slots) worn[slot] = PickOf(from);
    }
    return worn;
}

// Starts from the base groups and fills the first sockets of each, with a level drawn for each
// socket. A group that the base data lacks is skipped.
OrderedMap<int, std::shared_ptr<CrystalInlaidData>> PvpMatch::GetRandomCrystalInlaidDic() {
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> groups = CrystalInlaidData::GetCrystalBaseInlaidData();
    const auto [lowest, highest] = CrystalLevels(Strength());
    // The crystals by the sockets that they fit and their level, in place of a block of rows for each group.
    std::vector<std::shared_ptr<CrystalData>> crystals;
    for (int row = 0; row < RowCount(tables::Crystal::kTable); ++row) {
        if (auto crystal = std::dynamic_pointer_cast<CrystalData>(Storage::CreateBaseItem(117, row, 1)))
            crystals.push_back(std::move(crystal));
    }
    for (int g = 0; g < kCrystalGroups; ++g) {
        const auto* entry = groups.TryGet(g);
        if (!entry || !*entry) continue;
        CrystalInlaidData& group = **entry;
        // Held to the sockets that a group has, so the loop can't pass an index beyond them.
        const int sockets = std::min(CrystalSockets(Strength()), CrystalInlaidData::kSocketCount);
        for (int socket = 0; socket < sockets; ++socket) {
            const int level = Between(lowest, highest);
            std::vector<std::shared_ptr<CrystalData>> fitting;
            for (const auto& crystal : crystals) {
                if (crystal->mCrystalType == group.mType_ && crystal->mLevel_ == level) fitting.push_back(crystal);
            }
            // Tested before the unlocking, so a socket with no crystal of its type and level stays
            // as it was.
            if (fitting.empty()) continue;
            group.UnlockSlot(socket);
            // The entries of `crystals` serve only as patterns. Each socket gets an item of its
            // own, made from the chosen one's row, so that two sockets never share an object.
            auto copy =
                std::dynamic_pointer_cast<CrystalData>(Storage::CreateBaseItem(117, PickOf(fitting)->mDataIndex_, 1));
            group.EquipCrystal(socket, std::move(copy));
        }
        // Once for each group, after its last socket has been handled.
        group.Refresh();
    }
    return groups;
}

// The bands go by rising upper wave, and the first that reaches the player's wave counts, so their
// order matters. Wave 12 passes over the bands to 5 and 10 and lands in the one to 15: 14 to 24
// seconds for a hard robot, 18 to 27 for an easy one. The last band takes all higher waves.
int PvpMatch::RobotWaveSeconds(PvpRobbotType type, int playerWave) {
    if (type == PvpRobbotType::eCrazy) return playerWave <= 5 ? Between(3, 6) : Between(6, 10);
    struct Band {
        int upTo;
        int easy[2];
        int hard[2];
    };
    static constexpr Band kBands[] = {
        {5, {6, 9}, {6, 9}},         {10, {10, 17}, {8, 13}},
        {15, {18, 27}, {14, 24}},    {20, {28, 39}, {23, 34}},
        {25, {40, 69}, {30, 46}},    {30, {60, 99}, {50, 71}},
        {35, {100, 149}, {72, 119}}, {INT32_MAX, {120, 199}, {120, 179}},
    };
    for (const Band& band : kBands) {
        if (playerWave > band.upTo) continue;
        const int* range = type == PvpRobbotType::eHard ? band.hard : band.easy;
        return Between(range[0], range[1]);
    }
    return 0;
}

// The duration is drawn anew on each tick, from the player's wave and not the robot's. At a
// player's wave of 3 an easy robot gets 6 to 9 seconds, so 12 to 18 ticks: from a count of 12 on a
// low draw can end the wave, and at 18 any draw does. Without an own state the count stands still.
void PvpMatch::SetPvpRobbotWave() {
    const PvpInfo* own = OwnState();
    if (!own) return;
    const int ticks = RobotWaveSeconds(Strength(), own->mCurWave_) * mPvpTimeRate_;
    if (*mPvpRobbotWaveTime_ >= ticks) {
        ++mRobbotPvpInfo_->mCurWave_;
        mPvpRobbotWaveTime_ = 0;
    } else {
        mPvpRobbotWaveTime_ = *mPvpRobbotWaveTime_ + 1;
    }
}

// The health is tested for a loss only on ticks that the period divides, the first tick (0) among
// them, and the percent is drawn only then. The counter goes up on every call, whatever happens.
void PvpMatch::SetPvpRobbotHp() {
    PvpInfo& robot = *mRobbotPvpInfo_;
    const int t = *mPvpRobbotHpTime_;
    const int r = mPvpTimeRate_;
    const int maximum = robot.mMaxPlayerHp_;
    if (Strength() == PvpRobbotType::eCrazy) {
        // Every 16 ticks, 8 seconds, with a chance of 21 in 100. A loss needs more than 30 % of
        // the maximum and takes 15 %, so from full health it goes 85, 70, 55, 40, 25 and stops:
        // this branch never brings the robot to zero.
        if (t % (8 * r) == 0 && Percent() <= 20 && robot.mPlayerHp_ > maximum * 30 / 100)
            robot.mPlayerHp_ -= maximum * 15 / 100;
    } else {
        const PvpInfo* own = OwnState();
        const bool attacked = own && !own->mUseAtkSkillList_.empty();
        const bool easy = Strength() != PvpRobbotType::eHard;
        // Once the player has used a trick, the test comes every 20 ticks in place of 10, but with
        // a higher chance: 31 in 100 for an easy robot and 11 for a hard one, against 9 and 5
        // before.
        const int period = (attacked ? 10 : 5) * r;
        const int chance = attacked ? (easy ? 30 : 10) : (easy ? 8 : 4);
        // With a maximum of 200 and a draw of 12, the loss is 24. Nothing holds the health at zero
        // here; GetRobbotPvpInfo reads a value below 1 as the robot's end.
        if (t % period == 0 && Percent() <= chance) robot.mPlayerHp_ -= Between(10, 15) * maximum / 100;
    }
    mPvpRobbotHpTime_ = t + 1;
}

// Acts once for each wave that the robot reaches, since the remembered wave stops the ticks in
// between. Each such wave adds either a skill for itself or a trick against the player.
void PvpMatch::SetPvpRobbotSelfAndAtkSkill() {
    PvpInfo& robot = *mRobbotPvpInfo_;
    if (robot.mCurWave_ <= *mPvpRobbotCurWave_) return;
    mPvpRobbotCurWave_ = robot.mCurWave_;
    const int c = Percent();
    const int chance = Strength() == PvpRobbotType::eCrazy ? 60 : Strength() == PvpRobbotType::eHard ? 50 : 20;
    const PvpInfo* own = OwnState();
    const bool late = own && own->mCurWave_ >= 4;
    // A robot with five skills always goes for a trick. Before that it needs the player to be at
    // wave 4 or later and a lucky draw, which for a crazy robot is 61 in 100.
    if (robot.mCurGetSkillList_.size() > 4 || (late && c <= chance)) {
        const int tricks = RowCount(tables::InteractionSkill::kTable);
        // Kept as the row's number in text, which GetRobbotPvpInfo turns back into numbers. With
        // an empty table the wave adds nothing.
        if (tricks > 0) robot.mUseAtkSkillList_.push_back(std::to_string(Between(0, tricks - 1)));
    } else {
        robot.mCurGetSkillList_.push_back(std::to_string(Running<ModeSkillOffers>().GetRandomPvpSkillIndex()));
    }
}

// The order counts: the wave is moved first because the skill step reacts to a new one, and the
// end mark is set after the health step so that a fatal loss shows in the same tick.
void PvpMatch::GetRobbotPvpInfo() {
    PvpInfo& robot = *mRobbotPvpInfo_;
    if (*mPvpRobbotPlayerInfo_) robot.mName_ = (*mPvpRobbotPlayerInfo_)->mNameStr_;
    SetPvpRobbotWave();
    SetPvpRobbotHp();
    SetPvpRobbotSelfAndAtkSkill();
    // The whole list goes in on each tick; the tricks applied before are left out over there.
    CompareAtkSkillList(StringArrayToList(robot.mUseAtkSkillList_));
    robot.mTalkTag_ = 0;
    // The end mark is worked out afresh from the health on each tick.
    robot.mOverTag_ = robot.mPlayerHp_ < 1 ? 2 : 0;
    (*mPvpPlayerInfoDic_)[kRobotKey] = std::make_shared<PvpInfo>(robot);
}
