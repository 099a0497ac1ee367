#include "game/session/ServiceNotices.h"

#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SceneTransitions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "net/NetSettings.h"
#include "net/backend/BackEndGate.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Announcements.pb.h"
#include "save/PlayerArchive.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "ui/widgets/session/UI_Notice_Popup.h"

Handle<UI_Date_Update> ServiceNotices::ShowTimeExpiredWindow(std::function<void()> action) {
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Date_Update>(UI_Date_Update::NAME, UILayer::kTopMost);
    if (!window) return window;
    window->ShowTimeExpired();
    window->OnDestroyCallBack.Clear();
    if (action) window->OnDestroyCallBack.Add(std::move(action));
    return window;
}

bool ServiceNotices::IsInBlackList() {
    const int64_t end = *LoginState::BlackExpiredTime;
    return end != 0 && HasManager() && static_cast<int64_t>(Manager<Calendar>().mSyncTime_) < end;
}

void ServiceNotices::RefreshBlackTip() {
    if (!IsInBlackList()) return;
    Server().Logout();
    Manager<PlayerArchive>().SaveArchiveData();
    SessionFlags::IsCanPlay = false;
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Notice_Popup>(UI_Notice_Popup::NAME);
    if (!window) return;
    window->Init(
        "Thanks for playing our game. Right now, your account has been disabled as a security precaution. If you wish "
        "to appeal this decision, please take a screenshot of this error message and contact us at " +
            NetSettings::Current().supportEmail + ".",
        false, false);
    window->SetShowID(*LoginState::BlackShowUid);
    window->ShowCountdown();
}

void ServiceNotices::RefreshCurrentLimited() {
    if (!*BackEndGate::IsCurrentLimited) return;
    BackEndGate::AbortRequestLogin();
    SessionFlags::IsCanPlay = false;
    // On the back end's node, which outlives the manager that the splash replaces.
    if (const auto backEnd = BackEnd::GetInstance()) backEnd->StartRoutine(SceneTransitions::GoToSplashAndShowNotice());
}

void ServiceNotices::SetNotice(const std::string& text, uint32_t type) {
    std::shared_ptr<Notice> notice;
    if (!text.empty()) {
        notice = std::make_shared<Notice>();
        notice->set_msg(text);
        notice->set_type(type);
    }
    Running<Mailbox>().CheckNotice(notice);
}
