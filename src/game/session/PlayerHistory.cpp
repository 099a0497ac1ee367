/*
 * Adds the skills' data indexes to a set, where a repeated index changes nothing and a null skill
 * is passed over, then reports if asked.
 */
#include "game/session/PlayerHistory.h"

#include "data/skills/StageSkill.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"

void PlayerHistory::SetNewMarked(const SharedList<StageSkill>& skills, bool report) {
    for (const auto& skill : skills) {
        if (skill) mNewMarkedSkillIndexSet.insert(skill->mDataIndex_);
    }
    if (report) ReportNewMarked();
}

void PlayerHistory::ReportNewMarked() {
    if (*SessionFlags::IsUseTcp) Server().NewMarkedSkill();
}
