/*
 * Starts a window by playing the enter action of its elements and then, if it registers itself,
 * joining its layer through UI_Manager. Both actions are passed on to each UI_Base found from the
 * node down.
 */
#include "framework/windows/UI_Window.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"

void UI_Window::OnStart() {
    RunEnterAction();
    if (!autoRegister_) return;
    // Without a layer name the window stays where it is and joins no list.
    if (registerLayerName_.empty()) return Log::Error("窗体 {0} 未选择将注册的UI层级", GetNode().Name());
    // For a window that UI_Manager opened, this adds no second entry but supplies the sorting that
    // PrepareCanvas left out.
    UI_Manager::GetInstance()->AddWindowToLayer(GetNode(), registerLayerName_, UI_Manager::UIAddType::eSuperposition,
                                                autoSortingOrder_);
}

void UI_Window::RunEnterAction() {
    for (const Handle<UI_Base>& element : GetNode().GetComponentsInChildren<UI_Base>()) {
        if (element) element->RunEnterAction();
    }
}

void UI_Window::RunOutAction() {
    for (const Handle<UI_Base>& element : GetNode().GetComponentsInChildren<UI_Base>()) {
        if (element) element->RunOutAction();
    }
}

Routine UI_Window::WaitForClose() {
    while (true) co_await NextFrame();
}

std::vector<std::string> UI_Window::GetAllRegisterLayerName() {
    return UI_Manager::GetInstance()->GetRegisterLayerNames();
}

REGISTER_CLASS(UI_Window, Component, autoRegister_, registerLayerName_, autoSortingOrder_, canvasRenderModeUseCamera_);
REGISTER_METHODS(UI_Window, RunEnterAction, RunOutAction);
