#pragma once

#include <string>
#include <vector>

#include "net/NetHost.h"
#include "support/net/RecordingHostOf.h"

/// What the game would answer the network layer beyond what a recording host notes, for a program that links the
/// network layer alone. The few that the network's tests reach give the values below, or note what they were told;
/// the others refuse, so that a test which reaches the game shows where.
class NetHostStandIn : public NetHost {
public:
    std::string AssetUrlPrefix() override { return assetUrlPrefix; }
    uint32_t SyncVersion() override { return syncVersion; }
    std::string StoredEndPoint() override { return storedEndPoint; }
    VipTags GetVipTags() override { return vipTags; }
    bool ForceEndTutor() override { return tutorRunning; }
    bool MayPauseBattle() override { return battlePausable; }
    void EnableMainThreadCall(bool enabled) override { mainThreadCalls.push_back(enabled); }
    void OnReplyLost() override { ++repliesLost; }

    /// Throws std::logic_error, naming what was asked.
    [[noreturn]] static void Refuse(const char* asked);

    uint32_t AssetVersion() override { Refuse("AssetVersion"); }
    bool UsesGameServer() override { Refuse("UsesGameServer"); }
    std::string Channel() override { Refuse("Channel"); }
    int SyncStatus() override { Refuse("SyncStatus"); }
    void SetSyncStatus(int) override { Refuse("SetSyncStatus"); }
    void CompleteSync(uint32_t) override { Refuse("CompleteSync"); }
    std::string StoredLoginUuid() override { Refuse("StoredLoginUuid"); }
    int64_t TimeStampSeconds() override { Refuse("TimeStampSeconds"); }
    int MonthCardIndex() override { Refuse("MonthCardIndex"); }
    std::string SocialPictureUrl() override { Refuse("SocialPictureUrl"); }
    int HomelandSeason() override { Refuse("HomelandSeason"); }
    void LogOutAndGoToSplash() override { Refuse("LogOutAndGoToSplash"); }
    void BringBackManager() override { Refuse("BringBackManager"); }
    void ShowErrorMsg(const std::string&) override { Refuse("ShowErrorMsg"); }
    void UploadErrorReport(const std::string&) override { Refuse("UploadErrorReport"); }
    std::shared_ptr<PlayerInfo> ProfileOf(const RespPlayerInfo&) override { Refuse("ProfileOf"); }
    void LetConnectingBeHidden() override { Refuse("LetConnectingBeHidden"); }
    bool IsChoosingSave() override { Refuse("IsChoosingSave"); }

    /// The bundles' own prefix of the assets' addresses: none, so the settings' root holds.
    std::string assetUrlPrefix;
    uint32_t syncVersion = 0;
    /// What a login of an earlier run put before the game server's host name: nothing.
    std::string storedEndPoint;
    /// The player's badges, as the envelope of a request carries them: none.
    VipTags vipTags;
    /// Whether a lost link has a running tutorial to end: none runs.
    bool tutorRunning = false;
    /// Whether a battle is on that a lost link may pause: none is.
    bool battlePausable = false;
    /// Whether the chat's queue of calls on the main thread was switched on or off, in turn.
    std::vector<bool> mainThreadCalls;
    /// The requests that went without their answer.
    int repliesLost = 0;
};

/// The network layer's own host for its tests.
using RecordingHost = RecordingHostOf<NetHostStandIn>;
