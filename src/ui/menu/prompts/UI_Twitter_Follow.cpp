/*
 * Wires up an invitation to follow a page. The follow button, the close button, a tap on the popup
 * and the back key all end in Close(true); following does its work first.
 */
#include "ui/menu/prompts/UI_Twitter_Follow.h"

#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemBrowser.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/NetSettings.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr int kCopiedTip = 44;

}  // namespace

void UI_Twitter_Follow::Init() {
    Btn_Follow->OnClick.Add(this, [this] {
        // The id is on the clipboard and the tip is up before the browser opens over the game.
        Input::SetClipboard(NetHost::Current().LoginUuid());
        Running<Tips>().ShowTips(kCopiedTip);
        engine::SystemBrowser::Open(NetSettings::Current().followUrl);
        Close(true);
    });
    Btn_Close->OnClick.Add(this, [this] { Close(true); });
    Popup->OnClick.Add(this, [this](const PointerEvent&) { Close(true); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(true); });
}

void UI_Twitter_Follow::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Twitter_Follow, UI_WindowBase);
