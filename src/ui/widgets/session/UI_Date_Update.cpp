/*
 * Runs one window in three forms, which two flags select: custom text, an expired offer, or, with
 * neither set, a new day. The opener sets the flags before Init, which reads them to choose the
 * titles and bind the button. In the first two forms the button closes the window; in the new
 * day's form it resets the connection and goes back to the splash. On disposal, a new day's window
 * that was never answered hands the day over to DelayedActions.
 */
#include "ui/widgets/session/UI_Date_Update.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/DelayedActions.h"
#include "game/session/SceneTransitions.h"
#include "game/session/SessionFlags.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/input/BackKeyControl.h"

Handle<UI_Date_Update> UI_Date_Update::ShowTimeExpiredWindow(std::function<void()> action) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Date_Update>(NAME, UILayer::kTopMost);
    if (!window) return window;
    window->ShowTimeExpired();
    // Cleared even when the action is empty, so that nothing from an earlier opener runs when this
    // window closes.
    window->OnDestroyCallBack.Clear();
    if (action) window->OnDestroyCallBack.Add(std::move(action));
    return window;
}

void UI_Date_Update::ShowCustomInfo(const std::string& title, const std::string& content,
                                    std::function<void()> action) {
    // Init tests this flag first, so custom text wins if the offer's flag is set too. Init then
    // leaves the titles alone, which is why they are switched here.
    mShowCustomInfo_ = true;
    Title_1.SetActive(true);
    Text_Content_1.SetActive(true);
    Title_2.SetActive(false);
    Text_Content_2.SetActive(false);
    Text_Title->SetText(title);
    Text_Content->SetText(content);
    mCustomSureCallBack_ = std::move(action);
}

void UI_Date_Update::Init() {
    // The back key does nothing while the day changes.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), nullptr);
    if (mShowCustomInfo_) {
        Btn_Date_Update->OnClick.Add(this, [this] {
            // The action runs while the window is still open, and the window closes after it.
            if (mCustomSureCallBack_) mCustomSureCallBack_();
            CloseWindow();
        });
    } else {
        Title_1.SetActive(!mShowTimeExpired_);
        Text_Content_1.SetActive(!mShowTimeExpired_);
        Title_2.SetActive(mShowTimeExpired_);
        Text_Content_2.SetActive(mShowTimeExpired_);
        // The flag is read at the press, not when the button is bound, whereas the titles above
        // are fixed here.
        Btn_Date_Update->OnClick.Add(this, [this] { mShowTimeExpired_ ? CloseWindow() : Restart(); });
    }
    const bool englishStyle = HasManager() && Manager<SessionFlags>().mStyleTag_;
    Guide.SetActive(!englishStyle);
    Guide_En.SetActive(englishStyle);
}

void UI_Date_Update::Restart() {
    // Set before anything else, so that OnDisposed does not queue the new day again when the
    // splash takes this window away.
    mRestarting_ = true;
    // A second press would start a second trip to the splash.
    Btn_Date_Update->SetInteractable(false);
    // The splash's road from here is the start-up's own: reconnect, tables, login, and straight into the game.
    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->Pause();
    if (const auto tcp = PlaneTcpMgr::GetInstance()) {
        tcp->Disconnect();
        tcp->Reset();
    }
    PlaneTcpOp::Reset();
    // Must be set before the routine below starts, since it steers what the splash does.
    SessionFlags::sDoPreloadLogicDirect_ = true;
    // Runs on BackEnd and not on this window, which may go with its scene before the routine ends.
    BackEnd::GetInstance()->StartRoutine(SceneTransitions::GoSplash());
}

void UI_Date_Update::CloseWindow() {
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_Date_Update::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Date_Update:]{}", text);
}

void UI_Date_Update::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // A new day's window that goes with its scene, unanswered and not removed, as when a battle began as it came:
    // the day waits for the menu again.
    const auto windows = UI_Manager::GetInstance();
    const bool stillListed = windows && windows->IsWindowExist(NAME);
    // An offer or custom text fails at its own flag, a pressed button at mRestarting_, and a
    // window already off the manager's list at stillListed. HasManager comes last to guard the
    // call inside.
    if (!mShowTimeExpired_ && !mShowCustomInfo_ && !mRestarting_ && stillListed && HasManager()) {
        Manager<DelayedActions>().AwaitMenuForNewDay();
    }
}

REGISTER_CLASS(UI_Date_Update, UI_WindowBase);
