/*
 * Polls the mail at intervals counted in frames and passes the answer to the mailbox if the
 * manager still exists.
 */
#include "game/session/MainMenuFlags.h"

#include "engine/core/runtime/Time.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Mailbox.h"

void MainMenuFlags::CheckEmailList() {
    Mailbox& mailbox = Running<Mailbox>();
    const int64_t frame = engine::Time::FrameCount();
    if (frame - mailbox.mLastCheckEmailFrame <= CheckEmailInterval || !IsCanCheckEmail) return;
    // Stamped before the server test, so the interval restarts offline too. After a check at frame
    // 1000, frame 6400 still returns and 6401 goes on.
    mailbox.mLastCheckEmailFrame = frame;
    if (!*SessionFlags::IsUseTcp) return;
    Server().PullEmailList([](const SharedList<Email>& mails) {
        if (HasManager()) Running<Mailbox>().CheckEmails(mails, true);
    });
}
