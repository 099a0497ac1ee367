/*
 * Each pointer callback first asks the optional limit component, then calls the listeners and
 * plays the game action found by its description. Enter, exit, down and up share one path, on
 * which the action also needs the extended mode; a click has its own path and plays its action in
 * either mode.
 */
#include "framework/ui/input/UI_EventExtend.h"

#include "engine/core/data/Register.h"
#include "framework/actions/GameActionManager.h"

void UI_EventExtend::OnPointerClick(const PointerEvent& event) {
    if (!IsAllowed()) return;
    // The action comes before the listeners here, while Forward calls the listeners first.
    RunAction(mClickActionDescription_);
    OnClick(event);
}

void UI_EventExtend::OnPointerEnter(const PointerEvent& event) {
    Forward(event, OnPointerEnterDelegate, mPointerEnterActionDescription_);
}

void UI_EventExtend::OnPointerExit(const PointerEvent& event) {
    Forward(event, OnPointerExitDelegate, mPointerExitActionDescription_);
}

void UI_EventExtend::OnPointerDown(const PointerEvent& event) {
    Forward(event, OnPointerDownDelegate, mPointerDownActionDescription_);
}

void UI_EventExtend::OnPointerUp(const PointerEvent& event) {
    Forward(event, OnPointerUpDelegate, mPointerUpActionDescription_);
}

const std::vector<std::string>& UI_EventExtend::GetActionsDescription() {
    return GameActionManager::GetInstance()->GetAllActionsDescription();
}

bool UI_EventExtend::IsStale(const std::string& description) {
    // An empty description means that no action was chosen, so it does not count as stale.
    return !description.empty() && GameActionManager::GetInstance()->IsActionDescriptionNotRegisted(description);
}

void UI_EventExtend::Forward(const PointerEvent& event, const DragDelegate& listeners, const std::string& description) {
    if (!IsAllowed()) return;
    listeners(event);
    // A listener may destroy this component, and the action runs on its node, so it must still be
    // alive after the call above.
    if (mUseExMode_ && IsAlive()) RunAction(description);
}

void UI_EventExtend::RunAction(const std::string& description) {
    if (description.empty()) return;
    const std::shared_ptr<GameAction> action = GameActionManager::GetInstance()->GetActionByDescription(description);
    // An unknown description, an entry without an action and an action that counts no steps are
    // all skipped silently.
    if (action && action->m_Action && action->m_Action->getActionCount() > 0) action->m_Action->Run(GetNode());
}

REGISTER_CLASS(UI_EventExtendLimitBase, Component);
REGISTER_CLASS(UI_EventExtend, Component, mUseExMode_, mClickActionDescription_, mPointerEnterActionDescription_,
               mPointerExitActionDescription_, mPointerUpActionDescription_, mPointerDownActionDescription_);
