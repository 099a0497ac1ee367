#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "data/skills/InteractionSkill.h"
#include "game/Facets.h"

/// A facet of GameManager: the tricks that the opponent of a duel has sent. Each acts at once, or on a wave to come.
class InteractionSkills {
public:
    using IS_Type = InteractionSkill::IS_Type;

    /// One has arrived; `index` is its row.
    void AddWillUseInteractionSkill(int index);
    /// Starts the next of those that act at once, in place of one of its kind that is still active.
    void UseInteractionSkillInTime();
    /// For each new wave: ends the last wave's trick, and starts one of those that wait.
    void UseInteractionSkillInWave();

    bool IsInteractionSkillUsing(IS_Type type, bool immediately) const { return Active(immediately).contains(type); }
    /// Null when none of that kind is active.
    std::shared_ptr<InteractionSkill> GetUsingInteractionSkill(IS_Type type, bool immediately) const;
    void RemoveUsingInteractionSkillInTime(IS_Type type) { mUsingInteractionSkillInTime_.erase(type); }

    /// Forgets all of them, waiting and active, before a new duel.
    void Clear();

    /// Every one that has arrived in this battle.
    std::vector<int> mAddInteractionSkillIndexList_;

private:
    using ByKind = std::map<IS_Type, std::shared_ptr<InteractionSkill>>;

    const ByKind& Active(bool immediately) const {
        return immediately ? mUsingInteractionSkillInTime_ : mUsingInteractionSkillInWave_;
    }
    static void StartNext(std::deque<int>& waiting, ByKind& active);

    std::deque<int> mWillAddInteractionSkillIndexQueueInTime_;
    std::deque<int> mWillAddInteractionSkillIndexQueueInWave_;
    ByKind mUsingInteractionSkillInTime_;
    ByKind mUsingInteractionSkillInWave_;
};
