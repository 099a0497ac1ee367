/*
 * Works out a player's attack, hit points and power from one record, and fills such a record from
 * ranking rows. ForEachBonus walks the bonuses of equipment, suits and crystals; InitExtraAB sums
 * them by kind, while InitPlaneAB and InitPilotAB do the same for the bonuses of planes and
 * pilots. Those three tables must be filled before CalculateAtkAndHp, which only reads them and
 * takes an absent kind as 0. The record gives levels and ownership, while the running catalogues
 * give base values and bonus definitions.
 */
#include "ui/menu/profile/ProfileFigures.h"

#include <cmath>

#include "data/LevelValue.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "data/skills/ExtraSkill.h"
#include "data/skills/TalentSkill.h"
#include "game/Facets.h"
#include "game/session/UnlockStages.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "protocol/http/Rankings.pb.h"

namespace {

/// The crystal sockets of the six positions that carry them.
constexpr int kCrystalSets = 6;

// A range check on the enum's numbers: it holds only while the skill effect kinds stay contiguous
// between these two enumerators.
bool IsSkillEffectType(ExtraSkillType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(ExtraSkillType::eExtra_SkillHurt) &&
           value <= static_cast<int>(ExtraSkillType::eExtra_SkillEffectEnhance);
}

// Rounds towards the larger number, so any fraction of a positive value counts as a whole point:
// 12.1 gives 13, and 12.0 stays 12.
int CeilOf(float value) {
    return static_cast<int>(std::ceil(value));
}

const std::shared_ptr<SuitData>* SuitOf(int index) {
    return Running<EquipmentCatalogue>().GetSuitDataDic().TryGet(index);
}

/// The suits that the worn pieces belong to, with the number of pieces of each.
engine::OrderedMap<int, int> SuitCounts(const PlayerInfo& record) {
    // An index of 0 or less means that the piece belongs to no suit. Pieces with suits 3, 3, 0 and
    // 5 give {3: 2, 5: 1}.
    engine::OrderedMap<int, int> counts;
    for (const auto& [slot, piece] : record.mEquipedEquipmentDic_) {
        if (piece && piece->mSuitIndex_ > 0) ++counts[piece->mSuitIndex_];
    }
    return counts;
}

/// Every bonus that the record's equipment, suits and, unless left out, crystals bring, each once, in the order of the
/// figures; the visit is told which are the crystals' own.
template <class Visit>
void ForEachBonus(const PlayerInfo& record, bool crystals, Visit&& visit) {
    // An entry of the worn equipment may hold no piece, hence the null check before its bonuses
    // are read.
    for (const auto& [slot, piece] : record.mEquipedEquipmentDic_) {
        if (!piece) continue;
        for (const ExtraSkill& skill : piece->mExtraSkillList_) visit(skill, false);
    }
    for (const auto& [suit, pieces] : SuitCounts(record)) {
        const auto* data = SuitOf(suit);
        if (!data || !*data) continue;
        for (const ExtraSkill& skill : (*data)->mExtraSkillList) {
            // The lock index of a suit's bonus is the number of pieces it needs. With three pieces
            // worn, bonuses locked at 2 and 3 are visited and one locked at 4 is not.
            if (skill.mLockIndex_ <= pieces) visit(skill, false);
        }
    }
    for (int set = 0; crystals && set < kCrystalSets; ++set) {
        const auto* sockets = record.mCrystalInlaidDic_.TryGet(set);
        if (!sockets || !*sockets) continue;
        // Only the bonuses of the single crystals are flagged as crystals' own. The level bonuses
        // below go out with false, so SkillPower works out their power afresh instead of taking it
        // from the row.
        for (const auto& [type, skill] : (*sockets)->mCrystalExtraSkillDic_) visit(skill, true);
        for (const auto& [level, skill] : (*sockets)->mLevelExtraSkillDic_) {
            // Level bonuses add up: with a total level of 12, those at 5 and 10 are both visited,
            // and one at 15 is not.
            if (level <= (*sockets)->mTotalLevel_) visit(skill, false);
        }
    }
}

}  // namespace

void ProfileFigures::InitExtraAB() {
    // Cleared first, so that a second call does not add the same bonuses twice.
    extraABDic.clear();
    ForEachBonus(*mRecord_, true, [this](const ExtraSkill& skill, bool) {
        // Skill effects are left out of the sums, so GetExtraAdditionChangeVal gives 0 for their
        // kinds.
        if (IsSkillEffectType(skill.mABTtype_)) return;
        if (Extra* extra = extraABDic.TryGet(skill.mABTtype_)) {
            extra->base += skill.mBaseVal_;
            extra->base2 += skill.mBaseVal2_;
        } else {
            // The first bonus of a kind sets the link, and later ones add only their values: 5
            // with link 2, then 7 with link 9, end as base 12 with link 2.
            extraABDic[skill.mABTtype_] = {skill.mBaseVal_, skill.mBaseVal2_, skill.mLinkIndex_};
        }
    });
}

void ProfileFigures::InitPlaneAB() {
    mPlaneABDic_.clear();
    // The roster supplies each plane's bonuses, and the record says whether its owner has the
    // plane and at what level. A plane without an entry in the record is passed over.
    for (const auto& [index, plane] : Running<Roster>().mAllPlaneDataDic_) {
        const auto* own = mRecord_->mPlaneDataDic_.TryGet(index);
        if (!plane || !own || !own->owned) continue;
        for (const PlaneExtraAB& bonus : plane->mABList_) {
            // A bonus needs its plane at the active level. Beyond that, one with the effect-all
            // tag counts from any owned plane, and the others only from the current plane.
            if (own->level >= bonus.mActiveLv_ && (bonus.mEffectAllTag_ || index == mRecord_->mCurPlaneIndex_))
                mPlaneABDic_[bonus.mType_] += bonus.mABValue_;
        }
    }
}

// Follows the rule of InitPlaneAB for pilots. The sums are made whatever the stage is;
// GetPilotAttributeVal holds them back until pilots count.
void ProfileFigures::InitPilotAB() {
    mPilotABDic_.clear();
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        const auto* own = mRecord_->mPilotDataDic_.TryGet(type);
        if (!pilot || !own || !own->owned) continue;
        for (const PilotExtraAB& bonus : pilot->mABList_) {
            if (own->level >= bonus.mActiveLv_ && (bonus.mEffectAllTag_ || type == mRecord_->mCurPilotType_))
                mPilotABDic_[bonus.mType_] += bonus.mABValue_;
        }
    }
}

int ProfileFigures::GetExtraAdditionChangeVal(ExtraSkillType type) const {
    const Extra* extra = extraABDic.TryGet(type);
    return extra ? extra->base : 0;
}

int ProfileFigures::GetPlaneAttributeVal(PlaneExtraABType type) const {
    const int* value = mPlaneABDic_.TryGet(type);
    return value ? *value : 0;
}

bool ProfileFigures::PilotsCount() const {
    return mRecord_->mStage_ >= UnlockStages::UL_PilotUpgrade;
}

// Gives 0 until the record reaches the pilot stage, even when InitPilotAB has summed a value for
// the kind.
int ProfileFigures::GetPilotAttributeVal(PilotExtraABType type) const {
    const int* value = mPilotABDic_.TryGet(type);
    return value && PilotsCount() ? *value : 0;
}

int ProfileFigures::GetTalentChangeVal(TalentType type) const {
    const int* level = mRecord_->mTalentLvDic_.TryGet(type);
    if (!level || *level <= 0) return 0;
    const auto talent = Running<Talents>().GetTalentSkillByKey(type);
    // Level 1 gives the base value and each further level adds the change: base 5, change 3 and
    // level 4 give 5 + 3 * 3 = 14.
    return talent ? talent->mBaseVal_ + (*level - 1) * talent->mChangeVal_ : 0;
}

// Pairs a plane's index with the bonus kind that works for that plane alone. Such a bonus adds
// nothing while another plane is current. It reads the sums of InitExtraAB, so that must have run.
int ProfileFigures::PlaneRise() const {
    static constexpr std::pair<int, ExtraSkillType> kRises[] = {
        {6, ExtraSkillType::eExtraGreyADRise},       {8, ExtraSkillType::eExtraDarkADRise},
        {11, ExtraSkillType::eExtraLightWingADRise}, {13, ExtraSkillType::eExtraSageADRise},
        {14, ExtraSkillType::eExtraMirrorADRise},
    };
    for (const auto& [plane, type] : kRises) {
        if (plane == mRecord_->mCurPlaneIndex_) return GetExtraAdditionChangeVal(type);
    }
    return 0;
}

float ProfileFigures::SkillPower() const {
    float power = 0.f;
    if (mCard_ == Card::eDuel) {
        // One of each kind, as the pieces' and suits' bonuses merge; a kind's power is the same whatever its values.
        std::vector<ExtraSkillType> kinds;
        ForEachBonus(*mRecord_, false, [&](const ExtraSkill& skill, bool) {
            // The first bonus met of a kind stands for all of them. As pieces are visited before
            // suits, a piece's bonus comes before a suit's of the same kind.
            if (IsSkillEffectType(skill.mABTtype_) || std::ranges::count(kinds, skill.mABTtype_) > 0) return;
            kinds.push_back(skill.mABTtype_);
            ExtraSkill merged;
            merged.Init(static_cast<int>(skill.mABTtype_), skill.mLockIndex_, skill.mBaseVal_, skill.mBaseVal2_);
            power += static_cast<float>(merged.mPowerVal_);
        });
        return power;
    }
    // Here every visited bonus adds its power, repeated kinds and skill effects included.
    ForEachBonus(*mRecord_, true, [&power](const ExtraSkill& skill, bool crystal) {
        ExtraSkill copy;
        // The power is read from a copy initialised anew from the kind, lock index and values, so
        // the record, which is const, stays untouched.
        copy.Init(static_cast<int>(skill.mABTtype_), skill.mLockIndex_, skill.mBaseVal_, skill.mBaseVal2_);
        // A crystal's bonus is worth what the crystal's own row says.
        if (crystal) copy.mPowerVal_ = skill.mPowerVal_;
        power += static_cast<float>(copy.mPowerVal_);
    });
    return power;
}

ProfileFigures::Figures ProfileFigures::CalculateAtkAndHp() const {
    const PlayerInfo& record = *mRecord_;
    // The talent's value is a percentage and the equipment takes a fraction: 15 becomes 0.15.
    const float rate = static_cast<float>(GetTalentChangeVal(TalentType::eRiseEquipment)) * 0.01f;
    const auto* ownPlane = record.mPlaneDataDic_.TryGet(record.mCurPlaneIndex_);
    const auto* plane = Running<Roster>().mAllPlaneDataDic_.TryGet(record.mCurPlaneIndex_);
    // A current plane that the record does not own is not flown: it brings nothing.
    const bool planeCounts = ownPlane && ownPlane->owned && plane && *plane;
    const auto* ownPilot = record.mPilotDataDic_.TryGet(record.mCurPilotType_);
    const auto pilot = Running<Roster>().GetCurPilotDataByType(record.mCurPilotType_);
    const bool pilotCounts = PilotsCount() && ownPilot && pilot;

    int attackSum = GetTalentChangeVal(TalentType::eRiseAttack);
    int hpSum = GetTalentChangeVal(TalentType::eRiseLife);
    int wingmen = 0;
    for (const auto& [slot, piece] : record.mEquipedEquipmentDic_) {
        if (!piece) continue;
        // A wingman's attack is kept apart: it gets no talent rate, does not show in the attack
        // figure and is not raised by the percentages. It enters only the power below. Its hit
        // points join the common sum like those of other pieces.
        const bool wingman = piece->mGoodType_ == GoodType::eWingman;
        if (wingman) {
            wingmen += piece->GetAtkValue(0.f);
        } else {
            attackSum += piece->GetAtkValue(rate);
        }
        hpSum += piece->GetHpValue(rate);
    }
    // At the level that the record names, with the record's own flat bonuses: another player's plane is not ours.
    if (planeCounts) {
        const PlayerPlaneData& data = **plane;
        attackSum += LevelValue(data.mAtkBaseVal_, data.mAtkChangeVal_, ownPlane->level) +
                     GetPlaneAttributeVal(PlaneExtraABType::pabAttack);
        hpSum += LevelValue(data.mHpBaseVal_, data.mHpChangeVal_, ownPlane->level) +
                 GetPlaneAttributeVal(PlaneExtraABType::pabHP);
    }
    if (pilotCounts) {
        attackSum += LevelValue(pilot->mAtkBaseVal_, pilot->mAtkChangeVal_, ownPilot->level);
        hpSum += LevelValue(pilot->mHpBaseVal_, pilot->mHpChangeVal_, ownPilot->level);
    }

    // One rise goes into both the attack and the hit point percentages.
    const int rise = PlaneRise();
    Figures figures;
    const int attackPercent = rise + GetExtraAdditionChangeVal(ExtraSkillType::eExtraAttack) +
                              GetPlaneAttributeVal(PlaneExtraABType::pabAttackPer) +
                              GetPilotAttributeVal(PilotExtraABType::eAtk);
    // The percentages are added together before they are applied, and the crystals' flat bonus
    // comes last, so it is not raised itself. A sum of 1005 with 12 percent and 30 from crystals
    // gives 1005 + 121 + 30 = 1156, where 120.6 was rounded up.
    figures.attack = attackSum + CeilOf(static_cast<float>(attackPercent) * 0.01f * static_cast<float>(attackSum)) +
                     GetExtraAdditionChangeVal(ExtraSkillType::eExtraCrystalAtkUp);
    const int hpPercent = rise + GetExtraAdditionChangeVal(ExtraSkillType::eExtraLife) +
                          GetPlaneAttributeVal(PlaneExtraABType::pabHPPer) +
                          GetPilotAttributeVal(PilotExtraABType::eHp);
    figures.hp = hpSum + CeilOf(static_cast<float>(hpPercent) * 0.01f * static_cast<float>(hpSum)) +
                 GetExtraAdditionChangeVal(ExtraSkillType::eExtraCrystalHpUp);

    const float skills = SkillPower();
    const float base = static_cast<float>(wingmen) * 0.8f +
                       (static_cast<float>(figures.attack) * 1.8f + static_cast<float>(figures.hp) * 1.15f);
    // Skill power works as a multiplier, where 1000 would double the base. With attack 1000, hit
    // points 2000, wingmen 100 and skills 500, the base is 80 + 1800 + 2300 = 4180, and the power
    // 1.5 * 4180 = 6270.
    figures.power = CeilOf((skills / 1000.f + 1.f) * base);
    for (const auto& [type, level] : record.mTalentLvDic_) {
        // Talents add flat power after the multiplier: 20 a level at level 3 adds 60. A talent
        // that is not found adds nothing.
        if (const auto talent = Running<Talents>().GetTalentSkillByKey(type))
            figures.power += talent->mPowerValue_ * level;
    }
    return figures;
}

// Counts the level bonuses reached and takes one off, so the first gives tier 0. With bonuses at
// 5, 10 and 15 and a total level of 12, two are reached and the tier is 1; below 5 it is -1, as
// for a slot without sockets.
int ProfileFigures::GetCrystalLevelByEquipPos(int slot) const {
    const auto* sockets = mRecord_->mCrystalInlaidDic_.TryGet(slot);
    if (!sockets || !*sockets || (*sockets)->mLevelExtraSkillDic_.empty()) return -1;
    int reached = 0;
    for (const auto& [level, skill] : (*sockets)->mLevelExtraSkillDic_) {
        // Stopping here relies on the bonuses lying in rising order of level.
        if (level > (*sockets)->mTotalLevel_) break;
        ++reached;
    }
    return reached - 1;
}

namespace profile {

void TakeRankingRow(PlayerInfo& record, const RankingShowData& row) {
    record.mIconIndex_ = row.mIconIndex_;
    record.mNameStr_ = row.mNameStr_;
    record.mCountryCode_ = row.mCountryCode_;
    record.mVipIndex_ = row.mVipIndex_;
}

namespace {

template <class Key, class Table>
engine::OrderedMap<Key, PlayerInfo::Ownership> OwnershipOf(const Table& table,
                                                           const google::protobuf::RepeatedField<int32_t>& owned,
                                                           const google::protobuf::RepeatedField<int32_t>& levels) {
    engine::OrderedMap<Key, PlayerInfo::Ownership> result;
    for (const auto& [key, data] : table) {
        const int index = static_cast<int>(key);
        // Index 0 counts as owned even when the row does not list it.
        const bool has = index == 0 || std::ranges::find(owned, index) != owned.end();
        // The level list is read by the key itself, not by its place in the owned list. With owned
        // {3} and levels {12, 1, 1, 7}, key 3 has level 7 and key 0 level 12. An owned key past
        // the end of the list gets level 1. Keys that are not owned still get an entry, so a
        // lookup finds them.
        result[key] = has ? PlayerInfo::Ownership{true, index < levels.size() ? levels[index] : 1}
                          : PlayerInfo::Ownership{false, 1};
    }
    return result;
}

}  // namespace

// The record's stage is left as it was, and it still decides whether the pilot counts in the
// figures.
void TakeStageRankingRow(PlayerInfo& record, const StageRankingShowData& row) {
    record.mIconIndex_ = static_cast<int>(row.iconindex());
    record.mNameStr_ = row.namestr();
    record.mCountryCode_ = row.countrycode();
    record.mVipIndex_ = static_cast<int>(row.vipindex());
    record.mMonthCardIndex_ = static_cast<int>(row.monthcardindex());
    record.mCurPlaneIndex_ = static_cast<int>(row.curplaneindex());
    record.mCurPilotType_ = static_cast<PilotType>(row.curpilotindex());

    // One piece to a slot: a later entry for the same slot wins.
    record.mEquipedEquipmentDic_.clear();
    for (const auto& worn : row.equipedeqs()) {
        const PackedEquipment packed = Unpack(worn.itemid());
        auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(packed.table, packed.row, 1));
        // The cast gives null when the id leads to no equipment; that entry is skipped and its
        // slot stays empty unless another entry fills it.
        if (!piece) continue;
        piece->mLv_ = packed.level;
        piece->mSuitIndex_ = static_cast<int>(worn.suitindex());
        record.mEquipedEquipmentDic_[static_cast<EquipGoodPos>(worn.pos())] = std::move(piece);
    }
    // A level list shorter than its index list leaves the talents beyond it out.
    record.mTalentLvDic_.clear();
    const auto& talents = row.talent();
    // The place in the list is the talent's type, so the level at place 2 belongs to talent type
    // 2.
    for (int i = 0; i < talents.index_size() && i < talents.level_size(); ++i)
        record.mTalentLvDic_[static_cast<TalentType>(i)] = static_cast<int>(talents.level(i));
    record.mPlaneDataDic_ =
        OwnershipOf<int>(Running<Roster>().mAllPlaneDataDic_, row.gettedplane(), row.gettedplanelv());
    record.mPilotDataDic_ =
        OwnershipOf<PilotType>(Running<Roster>().mAllPilotDataDic_, row.gettedpilot(), row.gettedpilotlv());
}

}  // namespace profile
