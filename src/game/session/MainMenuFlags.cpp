#include "game/session/MainMenuFlags.h"

#include "framework/NotBuiltYet.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ops/PlaneTcpOp.h"

namespace {

bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

}  // namespace

void MainMenuFlags::RunTutorAFK() {
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName("Afk");
    UI_Manager::Refresh("RefreshEnterLevelHint");
}

void MainMenuFlags::RunTutorTalent() {
    const auto tutor = UI_TutorManager::GetInstance();
    if (!tutor) return;
    tutor->RunTutorWithName("Talent", [] {
        // Seen once it has run, however it ended, or it would come back at every visit.
        if (!HasManager()) return;
        Manager<TutorialFlags>().mTalentMenuTipsTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    });
}

void MainMenuFlags::RunTutorEquip() {
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName("Equip");
}

void MainMenuFlags::DoActionWhenTutorEnd(std::function<void()> action) {
    if (!action) return;
    if (!IsTutoring()) return action();
    Host().StartRoutine(WaitForTutorEnd(std::move(action)), "DoActionWhenTutorEnd");
}

Routine MainMenuFlags::WaitForTutorEnd(std::function<void()> action) {
    co_await Until([] { return !IsTutoring(); });
    action();
}

void MainMenuFlags::CheckPopNewStageGift() {
    NotBuiltYet("GameManager::CheckPopNewStageGift");
}

void MainMenuFlags::SendDiscountsCardCheckEmail() {
    NotBuiltYet("GameManager::SendDiscountsCardCheckEmail");
}

void MainMenuFlags::SendHonorCardCheckEmail() {
    NotBuiltYet("GameManager::SendHonorCardCheckEmail");
}
