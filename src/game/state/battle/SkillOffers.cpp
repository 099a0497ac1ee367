/*
 * Composes the offers for level-ups, activity boxes and endless play. The links of a level, or a
 * cached pool from all levels, give the types; skills that cannot level up or were granted lately
 * are kept out, and SkillDraw picks from the rest. The result carries both the cards offered and
 * the unlocked skills. Level-up offers may have cards swapped for featured skills or missiles
 * after the draw, while boxes add the cards already pulled out to the held level when they judge
 * what still fits.
 */
#include "game/state/battle/SkillOffers.h"

#include "data/Tables.h"
#include "data/rules/Draws.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/IllegalZone.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/OfferRules.h"
#include "tables/BattleLevel.h"

namespace {

using enum StageSkillType;
using namespace offers;

constexpr size_t kRecentSkills = 4;
constexpr int kFillerWeight = 50;
constexpr int kBoxFillerWeight = 30;
/// After this many defeats on a stage, its offers favour the skills that help most.
constexpr int kDefeatsBeforeHelp = 3;
constexpr int kEasedWeight = 70;
/// The stage on which every offer has a missile.
constexpr int kMissileStage = 1;
constexpr std::array kMissiles{eAddEmitterGroupMissileFire, eAddEmitterGroupMissileIce, eAddEmitterGroupMissileElectric,
                               eAddEmitterGroupMissilePoison};

// The values on a level's link to a skill.
constexpr int kFavouredValue = 1;
constexpr int kFeaturedBeforeStageValue = 3;

// Levels past the end of the table use its last row, and negative ones the first.
std::vector<DataLinkList> SkillsOfLevel(int levelIndex) {
    return SkillLinks(tables::BattleLevel::kTable, Clamp(levelIndex, 0, RowCount(tables::BattleLevel::kTable) - 1));
}

/// Adds the newest grants to `recent`. A heal is never recent, and the weapon upgrade only if it is asked for.
std::set<StageSkillType> RecentSkills(bool skipUpgrade, std::set<StageSkillType> recent = {}) {
    const auto& grants = Running<HeldSkills>().mAllGettedStageSkillTypeList_;
    // The set counts types, not grants: a skill taken three times in a row fills one of the four
    // places. Types passed in fill places too.
    for (auto type = grants.rbegin(); type != grants.rend() && recent.size() < kRecentSkills; ++type) {
        if (*type != ePlayerHpChange && (*type != ePlayerWeaponUpgrand || !skipUpgrade)) recent.insert(*type);
    }
    return recent;
}

int LevelUpWeight(StageSkillType type) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // Under a paid change of difficulty the held level stops mattering for three types: the weapon
    // upgrade and attack speed weigh 140, the lower attack speed 70.
    if (battle.mIsPayChangeDifficulty_ && battle.IsPayChangeDifficultGameMode()) {
        if (type == ePlayerWeaponUpgrand || type == ePlayerAtkSpeedUpNormal) return 2 * kEasedWeight;
        if (type == ePlayerAtkSpeedUpLower) return kEasedWeight;
    }
    return SkillDraw::WeightOf(type);
}

/// For when too few are left: recent skills may then come again.
SkillDraw DrawOfAllValid(const StageSkillList& unlocked) {
    SkillDraw draw;
    for (const auto& skill : unlocked) {
        if (skill->IsLvUpCurrentStageValid()) draw.Add(*skill);
    }
    draw.AddFillers(kFillerWeight);
    return draw;
}

void TakeFavoured(SkillDraw& draw, std::vector<StageSkillType> favoured, StageSkillList& offer) {
    while (!favoured.empty() && std::ssize(offer) < SkillDraw::kOfferSize) {
        draw.Take(TakeOneOf(favoured, Random::Source()), offer);
        // Taking a card drops its family from the draw, so favoured types of that family go as
        // well.
        std::erase_if(favoured, [&](StageSkillType type) { return !draw.Has(type); });
    }
}

bool OffersAnyOf(const StageSkillList& offer, std::span<const StageSkillType> types) {
    return std::ranges::any_of(offer, [&](const auto& skill) { return std::ranges::count(types, skill->mSkillType_); });
}

void SlipInOneOf(const std::vector<StageSkillType>& types, StageSkillList& offer) {
    if (types.empty()) return;
    // Replaces a card rather than adding one, so the offer keeps its size; it must not be empty
    // here.
    const int slot = DrawPosition(offer.size(), Random::Source());
    offer[slot] = StageSkill::Create(DrawOneOf(types, Random::Source()));
}

std::vector<StageSkillType> ValidMissiles() {
    std::vector<StageSkillType> valid;
    for (const StageSkillType type : kMissiles) {
        if (StageSkill::Create(type)->IsLvUpCurrentStageValid()) valid.push_back(type);
    }
    return valid;
}

/// The first boxes of a flight are always the same; empty for the others.
StageSkillList OpeningBox(int levelIndex) {
    // Set boxes come just at illegal level index 0, for levels 0 to 2. An empty answer tells the
    // caller to draw.
    if (Manager<IllegalZone>().GetIllegalLevelIndex() != 0) return {};
    if (levelIndex == 0 || levelIndex == 1) return Cards({ePlayerWeaponUpgrand, ePlayerAtkUpNormal, ePlayerCriNormal});
    if (levelIndex != 2) return {};
    return Cards({eAddEmitterGroupMissileIce, eAddEmitterGroupMissileExplode, eAddEmitterGroupMissileFire});
}

}  // namespace

SkillOffer SkillOffers::GetLvUpAbleStageSkillsData(int levelIndex) const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const bool favours =
        battle.mPassStageFailTimes_ == kDefeatsBeforeHelp || battle.IsMode(GameModeType::eActivityMode);
    const std::set<StageSkillType> recent = RecentSkills(true);

    SkillOffer offer;
    SkillDraw draw;
    std::vector<StageSkillType> favoured, featured;
    for (const DataLinkList& link : SkillsOfLevel(levelIndex)) {
        const StageSkillType type = TypeOf(link);
        if (type == ePlayerReborn && IsExpedition()) continue;
        const auto skill = StageSkill::Create(type);
        if (skill->IsUnlock()) offer.unlocked.push_back(skill);
        if (!skill->IsLvUpCurrentStageValid()) continue;

        const int featuredBefore = link.Value(kFeaturedBeforeStageValue);
        // Noted before the recent check, so a featured skill can be slipped in although it was
        // granted lately. A link value of 3 features it while the stage's place is below 3; a
        // value of 0 does not feature it.
        if (featuredBefore > 0 && StageSortId() < featuredBefore) featured.push_back(type);
        if (recent.contains(type)) continue;
        draw.Add(*skill, LevelUpWeight(type));
        if (favours && link.Value(kFavouredValue) > 0) favoured.push_back(type);
    }
    if (draw.IsShort()) draw = DrawOfAllValid(offer.unlocked);

    TakeFavoured(draw, std::move(favoured), offer.offered);
    draw.Complete(offer.offered);
    if (!OffersAnyOf(offer.offered, featured)) SlipInOneOf(featured, offer.offered);
    // Comes after the featured swap, which therefore cannot overwrite the missile; the missile may
    // take the featured card's slot.
    if (StageSortId() == kMissileStage && !OffersAnyOf(offer.offered, kMissiles)) {
        SlipInOneOf(ValidMissiles(), offer.offered);
    }
    return offer;
}

SkillOffer SkillOffers::GetLvUpAbleStageSkillsDataInActivityLevel(int levelIndex) {
    SkillOffer offer{.offered = OpeningBox(levelIndex)};
    if (offer.offered.empty()) offer = DrawForBox(levelIndex);
    for (const auto& skill : offer.offered) PullOutBoxStageSkill(skill);
    return offer;
}

SkillOffer SkillOffers::DrawForBox(int levelIndex) const {
    // Here the weapon upgrade counts as recent, unlike in level-up offers.
    const std::set<StageSkillType> recent = RecentSkills(false);
    SkillOffer offer;
    SkillDraw draw;
    for (const DataLinkList& link : SkillsOfLevel(levelIndex)) {
        const auto skill = StageSkill::Create(TypeOf(link));
        if (IsLvUpValidByBox(*skill) && !recent.contains(skill->mSkillType_)) draw.Add(*skill);
        if (skill->mUnlockStage_ <= StageSortId()) offer.unlocked.push_back(skill);
    }
    draw.AddFillers(kBoxFillerWeight);
    draw.Complete(offer.offered);
    return offer;
}

std::shared_ptr<StageSkill> SkillOffers::GetSkillByPullOutSkillBox(StageSkillType type, int& count) const {
    // Counts the matching cards in the box and gives the first; the count is written even when it
    // is 0 and null comes back.
    count = std::ranges::count(mPullOutSkillsBox_, type, &StageSkill::mSkillType_);
    return count > 0 ? *std::ranges::find(mPullOutSkillsBox_, type, &StageSkill::mSkillType_) : nullptr;
}

bool SkillOffers::IsLvUpValidByBox(const StageSkill& skill) const {
    const StageSkillType type = skill.mSkillType_;
    if (!skill.IsUnlockNormal() || !StageSkill::FitsBattle(type)) return false;

    const HeldSkills& held = Running<HeldSkills>();
    // These two can come from a box until they are first held, whatever their highest level.
    if ((type == ePlayerWeaponUpgrand || type == ePlayerQuickShot) && held.IsStageSkillLearned(type)) return false;
    int boxed = 0;
    GetSkillByPullOutSkillBox(type, boxed);
    // Cards in the box count as levels already taken: with a maximum of 5, level 3 and one in the
    // box make 4 and pass, while two in the box make 5 and fail. A maximum below 1 sets no limit.
    return skill.mMaxLv_ < 1 || held.HeldLevel(type) + boxed < skill.mMaxLv_;
}

const StageSkillList& SkillOffers::EndlessAvailableSkillList() {
    // Built at the first call and kept, so a skill unlocked afterwards is missing until the cache
    // is emptied.
    if (mEndlessAvailableSkillList_) return *mEndlessAvailableSkillList_;
    StageSkillList pool;
    std::set<int> seen;
    for (int level = 0; level < RowCount(tables::BattleLevel::kTable); ++level) {
        for (const DataLinkList& link : SkillsOfLevel(level)) {
            // A skill linked from several levels enters the pool once, so it gets no extra
            // chances.
            if (!seen.insert(link.row).second) continue;
            if (const auto skill = StageSkill::Create(TypeOf(link)); skill->IsUnlock()) pool.push_back(skill);
        }
    }
    return mEndlessAvailableSkillList_.emplace(std::move(pool));
}

SkillOffer SkillOffers::GetStageSkillsDataInEndless() {
    return DrawFromEndlessPool({}, RecentSkills(true), SkillDraw::kOfferSize);
}

StageSkillList SkillOffers::GetAvailableStageSkillInEndless(int count, const StageSkillList& excluded,
                                                            bool isMustPowerUp) {
    // The upgrade is the first card when it is a must, so it is barred from the draw. It also
    // fills one of the four recent places, which leaves three for the newest grants.
    std::set<StageSkillType> barred = isMustPowerUp ? RecentSkills(true, {ePlayerWeaponUpgrand}) : RecentSkills(true);
    for (const auto& skill : excluded) barred.insert(skill->mSkillType_);
    if (Manager<CurrentBattle>().IsMode(GameModeType::eHonorRoadMode)) barred.insert(ePlayerExpRise);
    // The set card counts towards the total: a count of 3 leaves two to draw.
    return DrawFromEndlessPool(isMustPowerUp ? Cards({ePlayerWeaponUpgrand}) : StageSkillList{}, barred, count).offered;
}

SkillOffer SkillOffers::DrawFromEndlessPool(StageSkillList start, const std::set<StageSkillType>& barred, int count) {
    SkillOffer offer{.offered = std::move(start)};
    SkillDraw draw;
    for (const auto& pooled : EndlessAvailableSkillList()) {
        const auto skill = StageSkill::Create(pooled->mSkillType_);
        if (skill->IsLvUpVaild() && !barred.contains(skill->mSkillType_)) draw.Add(*skill);
        if (skill->IsUnlock()) offer.unlocked.push_back(skill);
    }
    // Pads to three candidates whatever the count; Complete finishes a longer offer with fillers
    // of its own.
    draw.AddFillers(kFillerWeight);
    draw.Complete(offer.offered, count);
    return offer;
}
