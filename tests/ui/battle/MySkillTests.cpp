/*
 * Tests the height of the collected-skills window for none, one and seven skills. Each round
 * refills the shared HeldSkills, opens the window, which lays itself out from them, measures it
 * after a second and removes it again. The skills must be in place before the window is created.
 */
#include <doctest/doctest.h>

#include "data/skills/StageSkill.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/battle/HeldSkills.h"
#include "support/UiChecks.h"
#include "support/game/NewPlayer.h"
#include "tables/StageSkill.h"
#include "ui/battle/pause/UI_Tips_MySkill.h"

TEST_CASE(
    "the list of skills collected is as tall as its rows, from two, or one line's with the word that there are none") {
    NewPlayer game;
    game.Start();
    constexpr float kCell = 176.f, kSpacing = 8.f, kPadding = 16.f;
    struct Case {
        int skills;
        float list;
    };
    // One skill still gets two rows: 2 × 16 + 2 × 176 + 8 = 392. Seven skills at three to a row
    // need three: 2 × 16 + 3 × 176 + 2 × 8 = 576. With none the height is a fixed 120, not derived
    // from the cells.
    for (const Case& c : {Case{0, 120.f}, Case{1, 2 * kPadding + 2 * kCell + kSpacing},
                          Case{7, 2 * kPadding + 3 * kCell + 2 * kSpacing}}) {
        CAPTURE(c.skills);
        HeldSkills& held = Running<HeldSkills>();
        held.mAllGettedStageSkillDic_.clear();
        held.mAllGettedStageSkillTypeList_.clear();
        // Walks the table until enough different skill types are held. A row whose type is already
        // there is skipped, so the row number can run ahead of the count; the dictionary and the
        // list must stay in step, one entry in each per type.
        for (int row = 0; static_cast<int>(held.mAllGettedStageSkillTypeList_.size()) < c.skills; ++row) {
            const auto skill = BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, row);
            REQUIRE(skill);
            if (held.mAllGettedStageSkillDic_.contains(skill->mSkillType_)) continue;
            held.mAllGettedStageSkillDic_[skill->mSkillType_] = skill;
            held.mAllGettedStageSkillTypeList_.push_back(skill->mSkillType_);
        }
        const Handle<UI_Tips_MySkill> window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_MySkill>(UI_Tips_MySkill::kName);
        REQUIRE(window);
        game.RunSeconds(1);
        const Rect list = Named<UiRect>(window->GetNode(), "List").ScreenRect();
        const Rect frame = Named<UiRect>(window->GetNode(), "Frame").ScreenRect();
        CHECK(list.height == doctest::Approx(c.list));
        // The frame ends its margin under the list.
        CHECK(list.y - frame.y == doctest::Approx(32.f));
        const Handle<Node> none = window->GetNode().FindDescendant("Text_NoSkill");
        REQUIRE(none);
        CHECK(none->IsActiveSelf() == (c.skills == 0));
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&window->GetNode()), true);
        game.RunSeconds(0.5);
    }
}
