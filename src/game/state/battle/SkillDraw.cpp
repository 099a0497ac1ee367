/*
 * Runs a weighted draw that removes what it draws. Callers add candidates, may pad them with
 * fillers or take chosen ones first, then let Complete fill the offer. The candidates are used up
 * on the way, so one draw object serves one offer.
 */
#include "game/state/battle/SkillDraw.h"

#include "data/rules/Draws.h"
#include "data/skills/StageSkill.h"
#include "game/state/battle/HeldSkills.h"

namespace {

constexpr int kFullWeight = 70;
constexpr int kWeightLostPerLevel = 50;
constexpr int kLeastWeight = 5;
constexpr StageSkillType kFiller = StageSkillType::eMonsterDeadForce;
constexpr int kFillerFamily = 33;

}  // namespace

// Gives 70 for a skill not held and 20 at level 1; at level 2 the sum is -30, so the floor of 5
// applies.
int SkillDraw::WeightOf(StageSkillType type) {
    return std::max(kLeastWeight, kFullWeight - kWeightLostPerLevel * Running<HeldSkills>().HeldLevel(type));
}

void SkillDraw::Add(const StageSkill& skill, int weight) {
    mCandidates_.push_back({skill.mSkillType_, skill.mSpecialId_, weight});
}

void SkillDraw::Add(const StageSkill& skill) {
    Add(skill, WeightOf(skill.mSkillType_));
}

bool SkillDraw::Has(StageSkillType type) const {
    return std::ranges::count(mCandidates_, type, &Candidate::type) > 0;
}

void SkillDraw::AddFillers(int weight) {
    while (IsShort()) mCandidates_.push_back({kFiller, kFillerFamily, weight});
}

void SkillDraw::Take(StageSkillType type, StageSkillList& offer) {
    const int family = offer.emplace_back(StageSkill::Create(type))->mSpecialId_;
    std::erase_if(mCandidates_, [&](const Candidate& other) { return other.type == type || other.family == family; });
}

void SkillDraw::Complete(StageSkillList& offer, int count) {
    while (std::ssize(offer) < count && !mCandidates_.empty()) {
        std::vector<int> weights;
        for (const Candidate& candidate : mCandidates_) weights.push_back(candidate.weight);
        const auto drawn = mCandidates_.begin() + DrawByWeight(weights, Random::Source());
        offer.push_back(StageSkill::Create(drawn->type));
        mCandidates_.erase(drawn);
        // Relatives go only while enough candidates remain: with one card offered and three
        // candidates left, two of them relatives, one is erased and two stay for the open places.
        ThinOut(offer.back()->mSpecialId_, kOfferSize - std::ssize(offer));
    }
    while (std::ssize(offer) < count) offer.push_back(StageSkill::Create(kFiller));
}

void SkillDraw::ThinOut(int family, int stillNeeded) {
    for (auto at = mCandidates_.begin(); at != mCandidates_.end() && std::ssize(mCandidates_) > stillNeeded;) {
        at = at->family == family ? mCandidates_.erase(at) : at + 1;
    }
}
