#include "ui/menu/prompts/UI_VersionPrompt.h"

#include "engine/core/data/Register.h"
#include "engine/platform/SystemBrowser.h"
#include "game/sync/LoginState.h"

UI_VersionPrompt::UI_VersionPrompt() : mUpdateUrl(*LoginState::UpdateAppUrl) {}

void UI_VersionPrompt::InitWithUrl(std::string url, bool forced) {
    mUpdateUrl = std::move(url);
    Btn_Close->GetNode().SetActive(!forced);
}

void UI_VersionPrompt::Init() {
    Btn_Close->OnClick.Add(this, [this] { UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true); });
    Btn_Update->OnClick.Add(this, [this] {
        // The window stays: a forced update has no way on but the store.
        engine::SystemBrowser::Open(mUpdateUrl);
    });
    Text_ReleaseNotes->SetText(*LoginState::UpdateMessage);
}

REGISTER_CLASS(UI_VersionPrompt, UI_WindowBase);
