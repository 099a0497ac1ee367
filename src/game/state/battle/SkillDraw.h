#pragma once

#include <memory>
#include <vector>

class StageSkill;
enum class StageSkillType;

using StageSkillList = std::vector<std::shared_ptr<StageSkill>>;

/// The candidates for one offer of stage skills, and the weighted draw from them. Skills of one family are kept out
/// of the same offer as far as there are others to take their place.
class SkillDraw {
public:
    static constexpr int kOfferSize = 3;

    /// A skill is less likely the higher the level at which it is held.
    static int WeightOf(StageSkillType type);

    void Add(const StageSkill& skill, int weight);
    void Add(const StageSkill& skill);
    bool Has(StageSkillType type) const;
    bool IsShort() const { return std::ssize(mCandidates_) < kOfferSize; }
    /// Makes up for missing candidates with a skill that is always of use.
    void AddFillers(int weight);

    /// Offers that candidate, and drops all its family.
    void Take(StageSkillType type, StageSkillList& offer);
    /// Draws until the offer holds `count` skills. When the candidates run out, the rest are fillers.
    void Complete(StageSkillList& offer, int count = kOfferSize);

private:
    struct Candidate {
        StageSkillType type;
        int family;
        int weight;
    };

    void ThinOut(int family, int stillNeeded);

    std::vector<Candidate> mCandidates_;
};
