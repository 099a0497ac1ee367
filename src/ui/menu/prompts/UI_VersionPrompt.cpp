#include "ui/menu/prompts/UI_VersionPrompt.h"

#include "engine/core/data/Register.h"
#include "framework/NotBuiltYet.h"
#include "game/sync/LoginState.h"

UI_VersionPrompt::UI_VersionPrompt() : mUpdateUrl(*LoginState::UpdateAppUrl) {}

void UI_VersionPrompt::InitWithUrl(std::string url, bool forced) {
    mUpdateUrl = std::move(url);
    Btn_Close->GetNode().SetActive(!forced);
}

void UI_VersionPrompt::Init() {
    Btn_Close->OnClick.Add(this, [this] { UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true); });
    Btn_Update->OnClick.Add(this, [this] {
        Log::Info("[ UI_VersionPrompt:]open {}", mUpdateUrl);
        NotBuiltYet("SystemBrowser::Open", AskedBy::ePlayer);
    });
    Text_ReleaseNotes->SetText(*LoginState::UpdateMessage);
}

REGISTER_CLASS(UI_VersionPrompt, UI_WindowBase);
