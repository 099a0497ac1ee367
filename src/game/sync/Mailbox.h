#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class Activity;
class Email;
class HorseRaceLampInfo;
class Notice;

/// A facet of GameRunningData: the player's mail, and the server's announcements.
class Mailbox {
public:
    /// From the server, newest first.
    SharedList<Email> mEmails_;
    /// Rewards that this device has made into mail.
    SharedList<Email> mLocalEmails_;
    /// Both, the local ones first.
    SharedList<Email> mAllEmails;
    SharedList<Email> mViewedEmails_;

    SharedList<Activity> mActivities_;
    /// The activities whose red dot the player has dismissed.
    std::vector<int> mActivityMarkIdList;
    std::shared_ptr<Notice> mNotice_;
    /// It is still to be shown.
    bool mIsDirtyNotice_ = true;
    std::shared_ptr<HorseRaceLampInfo> mHorseRaceLampInfo_;
    /// The main menu has shown its adverts.
    bool isHavePopAD = false;
};
