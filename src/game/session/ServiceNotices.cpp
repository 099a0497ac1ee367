/*
 * Turns the two states that bar a player, a running ban and a throttled login, into something the
 * player sees. Each refresh tests its state first, so a call without cause changes nothing; when
 * the state holds, it clears `IsCanPlay`.
 */
#include "game/session/ServiceNotices.h"

#include "game/session/Calendar.h"
#include "game/session/NoticeWindows.h"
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

bool ServiceNotices::IsInBlackList() {
    // An end of 0 means no ban. Without a manager there is no clock to compare with, and the
    // answer is false.
    const int64_t end = *LoginState::BlackExpiredTime;
    return end != 0 && HasManager() && static_cast<int64_t>(Manager<Calendar>().mSyncTime_) < end;
}

void ServiceNotices::RefreshBlackTip() {
    if (!IsInBlackList()) return;
    Server().Logout();
    // Reached only with a manager alive, since IsInBlackList is false without one.
    Manager<PlayerArchive>().SaveArchiveData();
    SessionFlags::IsCanPlay = false;
    Notices().ShowBan(
        "Thanks for playing our game. Right now, your account has been disabled as a security precaution. If you wish "
        "to appeal this decision, please take a screenshot of this error message and contact us at " +
            NetSettings::Current().supportEmail + ".",
        *LoginState::BlackShowUid);
}

void ServiceNotices::RefreshCurrentLimited() {
    if (!*BackEndGate::IsCurrentLimited) return;
    BackEndGate::AbortRequestLogin();
    SessionFlags::IsCanPlay = false;
    // On the back end's node, which outlives the manager that the splash replaces.
    if (const auto backEnd = BackEnd::GetInstance()) backEnd->StartRoutine(SceneTransitions::GoToSplashAndShowNotice());
}

void ServiceNotices::SetNotice(const std::string& text, uint32_t type) {
    // Stays null for an empty text, and CheckNotice is called either way.
    std::shared_ptr<Notice> notice;
    if (!text.empty()) {
        notice = std::make_shared<Notice>();
        notice->set_msg(text);
        notice->set_type(type);
    }
    Running<Mailbox>().CheckNotice(notice);
}
