/*
 * Draws cards by separate rules for first play, PvP, the trial field, the honour road, and the
 * devil's and angel's offers. The table-driven ones share a path: read the links of a row, turn
 * them into skills, drop those that came last or cannot level up, then take from the rest at
 * random, with a heal when nothing remains. The last PvP picks are remembered in PvpDuel and the
 * tricks are kept in SkillOffers, so the two Init methods must run before the honour road and the
 * tricks can be drawn.
 */
#include "game/state/battle/ModeSkillOffers.h"

#include "data/Tables.h"
#include "data/rules/Draws.h"
#include "data/skills/InteractionSkill.h"
#include "data/stages/RowReader.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/PvpDuel.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/OfferRules.h"
#include "tables/AngelOffer.h"
#include "tables/BattleLevel.h"
#include "tables/DevilOffer.h"
#include "tables/HonorRoadWave.h"
#include "tables/InteractionSkill.h"
#include "tables/PvpOffer.h"
#include "tables/StageSkill.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

using enum StageSkillType;
using namespace offers;

constexpr int kOfferSize = SkillDraw::kOfferSize;
constexpr int kHonorRoadGroups = 6;
constexpr int kTrialGroups = 3;
constexpr int kScriptedFirstPlayWave = 2;
constexpr size_t kAngelChoices = 2;
constexpr int kAlwaysOffered = 1;
/// A trick played within so many waves is not offered again.
constexpr int kRecentWaves = 3;

// The first draw finds weights of 70, 20, 40 and 20, so the weapon upgrade has 70 chances in 150.
// A drawn type leaves the pool whether or not it is valid, so the loop ends after four draws at
// the latest; places still open go to maximum health.
StageSkillList DrawForFirstPlay() {
    std::vector types{ePlayerWeaponUpgrand, ePlayerAtkUpNormal, ePlayerAtkSpeedUpNormal, ePlayerCriNormal};
    std::vector weights{70, 20, 40, 20};
    StageSkillList offer;
    while (std::ssize(offer) < kOfferSize && !types.empty()) {
        const int drawn = DrawByWeight(weights, Random::Source());
        if (const auto skill = StageSkill::Create(types[drawn]); skill->IsLvUpCurrentStageValid())
            offer.push_back(skill);
        types.erase(types.begin() + drawn);
        weights.erase(weights.begin() + drawn);
    }
    while (std::ssize(offer) < kOfferSize) offer.push_back(StageSkill::Create(ePlayerMaxHpChange));
    return offer;
}

/// Null for an entry that is no card, or one that was taken already.
std::shared_ptr<StageSkill> TrialCard(const StageDropData& entry) {
    std::shared_ptr<StageSkill> card;
    if (entry.mDataTypeIndex_ == tables::Wingman::kNumber) {
        card = StageSkill::CreateStageSkill(static_cast<int>(eWingmanUpgrand));
        card->InitWingmanSkill(entry.mDataTypeIndex_, entry.mDataIndex_);
    } else if (entry.mDataTypeIndex_ == tables::Weapon::kNumber) {
        card = StageSkill::CreateStageSkill(static_cast<int>(ePlayerWeaponUpgrand));
        card->InitWeaponSkill(entry.mDataTypeIndex_, entry.mDataIndex_);
    } else if (entry.mDataTypeIndex_ == tables::StageSkill::kNumber) {
        // A skill of the pool is left out once it is among the grants; weapon and wingman cards
        // are not checked.
        const auto type = static_cast<StageSkillType>(entry.mDataIndex_);
        if (!Running<HeldSkills>().IsGetStageSkill(type)) card = StageSkill::Create(type);
    }
    return card;
}

std::vector<StageSkillList> TrialGroups() {
    // Sized before the stage is looked up, since the caller asks for the largest group and that
    // needs at least one.
    std::vector<StageSkillList> groups(kTrialGroups);
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    if (!stage) return groups;
    for (const StageDropData& entry : stage->mDroppableDataList_) {
        // In this pool the count names the group, from 1.
        const int group = entry.mDropMaxCount_ - 1;
        // A count of 1 gives group 0 and 3 gives group 2; 0 or 4 falls outside and is skipped.
        if (group < 0 || group >= kTrialGroups) continue;
        if (const auto card = TrialCard(entry)) groups[group].push_back(card);
    }
    return groups;
}

std::optional<StageSkillType> LastGranted() {
    const auto& grants = Running<HeldSkills>().mAllGettedStageSkillTypeList_;
    const auto last = std::find_if(grants.rbegin(), grants.rend(), [](auto type) { return type != ePlayerHpChange; });
    return last == grants.rend() ? std::nullopt : std::optional(*last);
}

std::shared_ptr<StageSkill> OneOfOrHeal(StageSkillList candidates) {
    return candidates.empty() ? StageSkill::Create(ePlayerHpChange) : TakeOneOf(candidates, Random::Source());
}

}  // namespace

StageSkillList ModeSkillOffers::GetFixStageSkillInHonorRoad(int count) {
    if (mCanUseRandIndex_.empty()) {
        for (int group = 0; group < kHonorRoadGroups; ++group) mCanUseRandIndex_.push_back(group);
    }
    StageSkillList offer;
    int place = 0;
    // The group is taken out of the round, so it cannot return until the list is refilled. A group
    // that was not loaded gives no rows, and the offer is then all weapon upgrades.
    for (const int row : GetHonorRoadFixLevelSkillByIndex(TakeOneOf(mCanUseRandIndex_, Random::Source()))) {
        const auto skill = StageSkill::Create(static_cast<StageSkillType>(row));
        // The tag is the place in the group, counted before unfit skills are dropped: if the
        // second of three is dropped, the tags are 1 and 3.
        skill->mTag_ = ++place;
        if (skill->IsLvUpVaild()) offer.push_back(skill);
    }
    if (std::ssize(offer) < count) Log::Info("======GetHonorSkill-Error");
    while (std::ssize(offer) < count) offer.push_back(StageSkill::Create(ePlayerWeaponUpgrand));
    // Keeps the last cards: with five valid and a count of 3, the first two go. The max stops a
    // negative count from reaching past the end.
    offer.erase(offer.begin(), offer.end() - std::max(count, 0));
    return offer;
}

SkillOffer ModeSkillOffers::GetLvUpAbleStageSkillsDataInFirstPlayModel() const {
    SkillOffer offer;
    for (const DataLinkList& link : SkillLinks(tables::BattleLevel::kTable, 0)) {
        offer.unlocked.push_back(StageSkill::Create(TypeOf(link)));
    }
    // Wave 2 gets three set cards without a validity check; other waves draw.
    const bool isScripted = Manager<CurrentBattle>().mCurrentWave_ == kScriptedFirstPlayWave;
    offer.offered =
        isScripted ? Cards({ePlayerAtkSpeedUpNormal, ePlayerWeaponUpgrand, ePlayerAtkUpNormal}) : DrawForFirstPlay();
    return offer;
}

std::shared_ptr<StageSkill> ModeSkillOffers::GetPvpSkillList() {
    StageSkillList candidates;
    for (const DataLinkList& link : SkillLinks(tables::PvpOffer::kTable, 0)) {
        // The last pick is barred for one round; it is remembered when offered, not when granted.
        if (link.row == *PvpDuel::mRandomSelfSkillIndex_) continue;
        const auto skill = StageSkill::Create(TypeOf(link));
        if (Running<SkillOffers>().IsLvUpValidByBox(*skill)) candidates.push_back(skill);
    }
    const auto skill = OneOfOrHeal(std::move(candidates));
    PvpDuel::mRandomSelfSkillIndex_ = static_cast<int>(skill->mSkillType_);
    return skill;
}

int ModeSkillOffers::GetRandomPvpSkillIndex() const {
    return DrawOneOf(Links(tables::PvpOffer::kTable, 0), Random::Source()).row;
}

StageSkillList ModeSkillOffers::GetTrialFieldSkillList() const {
    std::vector<StageSkillList> groups = TrialGroups();
    // Copied before the short groups are erased, as it is the answer when none has three. Sizes of
    // 4, 2 and 3 leave the first and last to choose from; sizes of 2, 1 and 0 return the two
    // cards.
    const StageSkillList largest = std::ranges::max(groups, {}, [](const auto& group) { return group.size(); });
    std::erase_if(groups, [](const auto& group) { return std::ssize(group) < kOfferSize; });
    if (groups.empty()) {
        Log::Error("No group of the trial field's pool has {0} skills left", kOfferSize);
        return largest;
    }
    StageSkillList group = TakeOneOf(groups, Random::Source());
    StageSkillList offer;
    while (std::ssize(offer) < kOfferSize) offer.push_back(TakeOneOf(group, Random::Source()));
    return offer;
}

std::shared_ptr<StageSkill> ModeSkillOffers::GetShowDevilUISkillsData() const {
    StageSkillList candidates;
    for (const DataLinkList& link : SkillLinks(tables::DevilOffer::kTable, 0)) {
        const StageSkillType type = TypeOf(link);
        // Before the first grant the optional is empty and equals no type, so nothing is skipped
        // for it.
        if (type == LastGranted() || (type == ePlayerReborn && IsExpedition())) continue;
        if (const auto skill = StageSkill::Create(type); skill->IsLvUpVaild()) candidates.push_back(skill);
    }
    return OneOfOrHeal(std::move(candidates));
}

StageSkillList ModeSkillOffers::GetShowAngleUISkillsData() const {
    // The opening stage has few skills unlocked, so attack speed makes up the second choice.
    const bool addsSpeed = StageSortId() == 0;
    StageSkillList offer, candidates;
    for (const DataLinkList& link : SkillLinks(tables::AngelOffer::kTable, 0)) {
        const StageSkillType type = TypeOf(link);
        if (type == LastGranted() || (type == ePlayerHpChange && IsExpedition())) continue;
        const auto skill = StageSkill::Create(type);
        // Links with the value 1 are offered without a level check; the others wait as candidates
        // for the places left.
        if (link.Value(0) != kAlwaysOffered) {
            if (skill->IsLvUpVaild()) candidates.push_back(skill);
            continue;
        }
        offer.push_back(skill);
        const auto speed = StageSkill::Create(ePlayerAtkSpeedUpNormal);
        if (addsSpeed && speed->IsLvUpVaild()) offer.push_back(speed);
    }
    // With no candidates the last loop has nothing to draw, so a heal is added here.
    if (candidates.empty()) {
        offer.push_back(StageSkill::Create(ePlayerHpChange));
        if (addsSpeed) offer.push_back(StageSkill::Create(ePlayerAtkSpeedUpNormal));
    }
    // One card already offered leaves room for one draw; two leave none.
    while (offer.size() < kAngelChoices && !candidates.empty())
        offer.push_back(TakeOneOf(candidates, Random::Source()));
    return offer;
}

void ModeSkillOffers::InitHonorRoadFixLevelStageSkill() {
    mHonorRoadFixLevelSkillGroup_.clear();
    for (const DataLink& link :
         RowReader{Tables().Set(DataSet::eSecond), tables::GD_TYPE_HonorRoad.number, 0}.Links()) {
        if (link.table == tables::GD_TYPE_StageUpgrade.number)
            mHonorRoadFixLevelSkillGroup_[link.first].push_back(link.row);
    }
}

void ModeSkillOffers::InitIncreaseDmgStageSkillData() {
    auto& tricks = Running<SkillOffers>().mIncreaseDmgStageSkilDic_;
    tricks.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_InteractSkill); ++row) {
        tricks[row] = std::make_shared<InteractionSkill>(row);
    }
}

std::shared_ptr<InteractionSkill> ModeSkillOffers::GetRandomInteractionSkillData() {
    const auto& tricks = Running<SkillOffers>().mIncreaseDmgStageSkilDic_;
    std::vector<int> rows;
    const int wave = Manager<CurrentBattle>().GetCurrentWaveIndex();
    for (const auto& [row, trick] : tricks) {
        if (row == *PvpDuel::mRandomAtkSkillIndex_) continue;
        // Nor one that was played in the last three waves.
        const int used = PvpDuel::GetPvpAtkSkillUseInfoBySkillId(row);
        // A use of 0 means not played yet. On wave 7 a trick from wave 4 is held back, and one
        // from wave 3 may return.
        if (used != 0 && wave - used <= kRecentWaves) continue;
        rows.push_back(row);
    }
    // Row 0 is the fallback when all are held back, and null comes out if no tricks were loaded.
    // The remembered index stays as it was.
    if (rows.empty()) return FindOrEmpty(tricks, 0);
    return tricks.at(*PvpDuel::mRandomAtkSkillIndex_ = DrawOneOf(rows, Random::Source()));
}
