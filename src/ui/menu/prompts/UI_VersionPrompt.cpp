#include "ui/menu/prompts/UI_VersionPrompt.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/platform/SystemBrowser.h"
#include "game/sync/LoginState.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The height of one line of the notes at their size.
constexpr float kOneLine = 40.f;

}  // namespace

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
    // The panel is as tall as the notes, down to a line's height, so that a short note does not stand over an empty
    // half; notes too long for it as laid out shrink in it.
    const Handle<Node> panel = GetNode().FindDescendant("Panel");
    if (panel)
        FitFrameToHeight(*panel, Text_ReleaseNotes->GetNode(),
                         std::max(kOneLine, Text_ReleaseNotes->Measure(eAxisY).preferred));
}

REGISTER_CLASS(UI_VersionPrompt, UI_WindowBase);
