/*
 * Checks the sections of the expedition and of the world boss exchange, mainly by what several
 * loads or saves in a row leave behind. The loaders fill shared managers, so a test sets those up
 * first, runs the section functions on an ArchiveData, and then asks the managers or the written
 * text.
 */
#include <doctest/doctest.h>

#include "data/activities/WorldBossConversion.h"
#include "data/skills/StageSkill.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/session/PlaneSelection.h"
#include "game/state/battle/BattleLevel.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "save/sections/progress/ModeRecordSections.h"
#include "support/game/NewPlayer.h"

TEST_CASE_FIXTURE(NewPlayer, "an expedition's skills regain their levels, until a new expedition begins") {
    constexpr auto kSkill = StageSkillType::ePlayerAtkUpNormal;
    auto& skills = Manager<ExpeditionSkills>();
    const int firstLevel = skills.GetExpeditionSkillByType(kSkill)->mLv_;
    ArchiveData data("player");
    // The skill is listed twice: one mention gives it and the other raises it by one level. Both
    // loads together must still end one level up, so a load starts the skills again instead of
    // adding to them.
    data._mExpeditionBattleData_ = fmt::format(
        R"({{"TrialPlaneRevivedTag":true,"PlayerLevelInBattleScene":6,"StageSkills":[{0},{0},{{"SkillIndex":9999}}]}})",
        fmt::format(R"({{"SkillIndex":{}}})", static_cast<int>(kSkill)));
    for (int load = 0; load < 2; ++load) ExpeditionSections::LoadBattleExpeditionData(&data);
    CHECK(skills.GetExpeditionSkillByType(kSkill)->mLv_ == firstLevel + 1);

    // A text that is no object changes nothing. The three entries are the two mentions and index
    // 9999 from the load before.
    data._mExpeditionBattleData_ = "[]";
    ExpeditionSections::LoadBattleExpeditionData(&data);
    CHECK(skills.GetAllExpeditionSkillTypeList().size() == 3);

    ExpeditionSections::ResetExpeditionBattleData(&data, false);
    ExpeditionSections::LoadBattleExpeditionData(&data);
    CHECK((skills.GetAllExpeditionSkillTypeList().empty() && skills.ExpeditionAllGetSkillDic_.empty()));
    CHECK(Running<BattleLevel>().mPlayerLevelInBattleScene_ == 1);
    // The trial plane's tag outlives the reset, unlike the skills and the player level.
    CHECK(Manager<PlaneSelection>().mTrialPlaneRevivedTag_);
}

TEST_CASE_FIXTURE(NewPlayer, "the server's expedition record is copied once in a run") {
    ArchiveData data("player");
    auto& run = Manager<ExpeditionRun>();
    // The second turn must not overwrite the section, so the load brings back 5 although the run
    // holds 9 by then.
    for (const int skill : {5, 9}) {
        run.mGettedStageSkillIndexListE_ = {skill};
        Manager<ExpeditionSections>().SaveBattleExpeditionDataExtra(&data, false);
    }
    ExpeditionSections::LoadBattleExpeditionDataExtra(&data);
    CHECK(run.mGettedStageSkillIndexListE_ == std::vector{5});
}

TEST_CASE_FIXTURE(NewPlayer, "more exchange counts than the week has goods are reported, and the first ones stay") {
    const auto shelf = Running<ModeCatalogue>().mWorldBossConversionDic_[0] = std::make_shared<WorldBossConversion>();
    // One item faces two counts in the text: it takes the 2 by position, and the surplus 3 is
    // reported once and not written back.
    shelf->mWorldBossItemDataList_ = {std::make_shared<WorldBossItemData>(nullptr, 1, 1, 9, 0)};
    int reports = 0;
    OnArchiveError().Add([&](const std::string&) { ++reports; });
    ArchiveData data("player");
    data._mWorldBossConversionData =
        R"({"WorldBossItemData":[{"RemainConversionCount":2},{"RemainConversionCount":3}]})";
    ModeRecordSections::LoadWorldBossConversionData(&data);
    ModeRecordSections::SaveWorldBossConversionData(&data, false);
    CHECK(data._mWorldBossConversionData == R"({"WorldBossItemData":[{"RemainConversionCount":2}]})");
    CHECK(reports == 1);
}
