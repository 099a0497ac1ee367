#pragma once

#include <string>

#include "framework/collections/OrderedSet.h"
#include "game/Facets.h"

/// A facet of GameManager: the switches that the remote configuration sets at game start, the display quality, the
/// application's version and the check for a newer one in the store.
class RemoteSettings {
public:
    /// Once, at game start. A value that the platform does not have reads as false, 0 or empty.
    void CheckRemoteConfigs();
    /// Draws the picture smaller for the low quality, and smaller still after the system ran short of memory.
    void ChangeQuality(bool useHighQuality, bool force, bool fromSettings = false);

    /// The version's name, such as "1.2.10".
    std::string AppVersion();
    /// The version's code.
    static int32_t AppVersionInt();
    /// "1.2.10" is 1210. Versions compare by these numbers, so that 1.10.0 is newer than 1.9.9; 0 for what does not
    /// parse.
    static int32_t versionStr2Int(const std::string& version);
    /// Offers the store's newer version, at most once a day; when the main menu opens.
    void CheckAppUpdate();
    int64_t LastUpdateTipTimestamp() const;
    void LastUpdateTipTimestamp(int64_t seconds);

    /// The platform's account switch is offered on these channels.
    static bool ShowLoginSwitch();
    static bool IsHuaweiOutChina();
    /// The store's review shows its own way to pay.
    static bool IsIos();

    /// The distribution channel; empty outside the China edition.
    static inline PerRun<std::string> CHANNEL;

    bool mShowVideoReviveAlways_ = true;
    bool mRemoteShowDailySupplyTag_ = true;
    int mShowTutorialPlaneControlByLoginDay_ = 0;
    /// Plane types that the plane packs do not offer.
    OrderedSet<int> mRemoteHidePlaneIds;
    bool mIsShowPassLevel_ = false;
    bool mIsShowPromotionTag_ = false;
    bool mShowMonthlyGiftPackTag_ = true;
    bool mUsingHighQuality = true;
    bool mTriggeredLowMemory = false;
    std::string appVersion_;
    bool mIsOpenUpdateTip = true;
};
