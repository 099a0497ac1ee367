#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/core/runtime/Routine.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class Activity;
class Email;
class HorseRaceLampInfo;
class Notice;

/// A facet of GameRunningData: the player's mail, and the server's announcements.
class Mailbox {
public:
    /// The answer of the mail service, or none when the request failed.
    using TextCallback = std::function<void(std::optional<std::string>)>;

    /// Takes the server's mails: in place of those held, or with `add` beside them. A mail whose id is held already
    /// is not taken again; new ones go in front, so the last one given comes first.
    void CheckEmails(const SharedList<Email>& emails, bool add);
    /// Local mails first, then the server's. The same list each time, rebuilt by each call.
    const SharedList<Email>& Emails();
    SharedList<Email>& NetEmails() { return mEmails_; }
    /// For the caller to change; the red dots look again on the next frame.
    SharedList<Email>& LocalEmailList();
    const SharedList<Email>& ViewedEmails() const { return mViewedEmails_; }
    void AddEmailToViewed(const std::shared_ptr<Email>& email);
    /// Removes it from every list. With `checkLocalMC` a reward mail that this device made also records that it was
    /// collected, as its id says.
    void DeleteEmail(const Email& email, bool checkLocalMC);
    void DeleteEmails(const SharedList<Email>& emails, bool CheckLocakMC);
    /// Of the combined list as the last `Emails` left it.
    std::vector<std::string> GetEmailIDs() const;

    /// Takes the server's notice, which is shown once for each text; also across runs unless it is an update hint.
    void CheckNotice(const std::shared_ptr<Notice>& notice);
    const std::shared_ptr<Notice>& NoticeInfo() const { return mNotice_; }
    /// Shows the notice that waits, if any.
    void RefreshNotice();

    /// Asks the mail service for the player's messages.
    void PostHttpRequest(TextCallback callback);
    /// A form post, or a plain GET without fields; every failure and the time-out answer none.
    static Routine PostRequest(std::string url, std::map<std::string, std::string> form, TextCallback callback,
                               int timeoutSecond);

    /// From the server, newest first.
    SharedList<Email> mEmails_;
    /// Rewards that this device has made into mail.
    SharedList<Email> mLocalEmails_;
    /// Both, the local ones first.
    SharedList<Email> mAllEmails;
    SharedList<Email> mViewedEmails_;
    /// The frame of the last merge; the game manager's own check waits for a while after it.
    int64_t mLastCheckEmailFrame = 0;

    SharedList<Activity> mActivities_;
    /// The activities whose red dot the player has dismissed.
    std::vector<int> mActivityMarkIdList;
    std::shared_ptr<Notice> mNotice_;
    /// It is still to be shown.
    bool mIsDirtyNotice_ = true;
    std::shared_ptr<HorseRaceLampInfo> mHorseRaceLampInfo_;
    /// The main menu has shown its adverts.
    bool isHavePopAD = false;

private:
    /// The sections that a deletion has changed.
    struct Unsaved {
        bool monthCards = false;
        bool otherInfo = false;
    };
    /// What deleting a local reward mail records.
    static void RecordCollected(const std::string& id, Unsaved& unsaved);
    static void Save(const Unsaved& unsaved);
    void RemoveEverywhere(const Email& email);
};
