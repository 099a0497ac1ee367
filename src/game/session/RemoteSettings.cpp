/*
 * Hands the remote configuration's values out to this facet and to the battle, plane selection and
 * session flags that use them. It also scales the picture by the chosen quality and by whether
 * memory ran short, a flag that the low-memory routine in SceneTransitions sets before it calls
 * ChangeQuality. The rest reads the platform's version and ids, and compares the version with the
 * store's to offer an update.
 */
#include "game/session/RemoteSettings.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/RemoteValues.h"
#include "net/NetHost.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

/// Empty for a value that the platform does not have.
std::string Config(NetHost::Config id) {
    std::string value = NetHost::Current().GetConfig(id);
    return value == NetHost::kUnsetConfig ? std::string() : value;
}

}  // namespace

void RemoteSettings::CheckRemoteConfigs() {
    mShowVideoReviveAlways_ = RemoteFlag("re_videoshow");
    mRemoteShowDailySupplyTag_ = RemoteFlag("daily_video_show");
    Manager<CurrentBattle>().mIsUseEnergy_ = RemoteFlag("active_energy");
    Manager<PlaneSelection>().mShowTutorialPlaneControl_ = RemoteInt("fail_planepack");
    mShowTutorialPlaneControlByLoginDay_ = RemoteInt("fail_planepack_days");
    const std::string hidden = RemoteText("show_plane_pack");
    // A piece that is not a number goes in as 0, so "12,x" adds 12 and 0. Ids are added to those
    // already in the set.
    if (!hidden.empty())
        for (const std::string& piece : Split(hidden, ","))
            mRemoteHidePlaneIds.insert(TryParse<int32_t>(piece).value_or(0));
    SessionFlags& flags = Manager<SessionFlags>();
    flags.mStyleTag_ = RemoteFlag("E_A_picture");
    mIsShowPassLevel_ = Running<PlayerProgress>().mAchieveStage_ >= RemoteInt("passlevel_ad");
    mIsShowPromotionTag_ = RemoteFlag("shop_plane_promotion");
    flags.mBattleNumDeafaultShowTag_ = RemoteFlag("attack_num");
    mShowMonthlyGiftPackTag_ = RemoteFlag("shop_mouth_pack");
}

void RemoteSettings::ChangeQuality(bool useHighQuality, bool force, bool) {
    // The scale depends on the low-memory flag as well as on the quality, so a caller that has
    // just set that flag must force the change, or a picture already at low quality would keep its
    // size.
    if (mUsingHighQuality == useHighQuality && !force) return;
    Log::Info("kpz==== ChangeQuality HighQuality {}", mUsingHighQuality);
    mUsingHighQuality = useHighQuality;
    // The sizes are of the screen at start-up; the picture is drawn at that fraction of it.
    const auto screen = Velk::ScreenManager::GetInstance();
    // Falls back to the engine's width while there is no screen manager or it has no width yet.
    const int width = screen && screen->Width() > 0 ? screen->Width() : engine::Screen::kWidth;
    const int currentWidth = static_cast<int>(static_cast<float>(width) * engine::Screen::RenderScale());
    const auto apply = [width](int target) {
        engine::Screen::SetRenderScale(static_cast<float>(target) / static_cast<float>(width));
    };
    // For a width of 1080, high quality draws 810 and low quality 720; after a memory shortage
    // they draw 720 and 540. In that second case the scale is set only if the width differs from
    // the present one.
    if (useHighQuality) {
        if (!mTriggeredLowMemory)
            apply(width * 3 / 4);
        else if (currentWidth != width * 2 / 3)
            apply(width * 2 / 3);
    } else {
        if (!mTriggeredLowMemory)
            apply(width * 2 / 3);
        else if (currentWidth != width / 2)
            apply(width / 2);
    }
}

std::string RemoteSettings::AppVersion() {
    // Kept after the first read that gives a name; an empty result is asked for again at the next
    // call.
    if (appVersion_.empty()) appVersion_ = Config(NetHost::Config::eVersionName);
    return appVersion_;
}

int32_t RemoteSettings::AppVersionInt() {
    return TryParse<int32_t>(Config(NetHost::Config::eVersionCode)).value_or(0);
}

int32_t RemoteSettings::versionStr2Int(const std::string& version) {
    std::string digits = version;
    std::erase(digits, '.');
    return digits.empty() ? 0 : TryParse<int32_t>(digits).value_or(0);
}

void RemoteSettings::CheckAppUpdate() {
    if (!mIsOpenUpdateTip) return;
    const std::string store = KeloSdk::Instance().GetAppStoreVersion();
    // An empty store version means there is nothing to compare with, and an equal one is not
    // offered.
    if (store.empty() || versionStr2Int(AppVersion()) >= versionStr2Int(store)) return;
    MenuMarks& marks = Manager<MenuMarks>();
    // The limit is inclusive: exactly 86,400 seconds after the last tip is still too soon. The
    // time is not written in this method; the LastUpdateTipTimestamp setter stores it and saves
    // its section.
    if (Calendar::GetTimeStamp(false) - marks.mLastUpdateTipTimestamp <= kSecondsPerDay) return;
    marks.mIsShownUpdateTips_ = true;
    Manager<PlayerArchive>().SaveArchiveData();
    KeloSdk::Instance().CheckUpdate();
}

int64_t RemoteSettings::LastUpdateTipTimestamp() const {
    return Manager<MenuMarks>().mLastUpdateTipTimestamp;
}

void RemoteSettings::LastUpdateTipTimestamp(int64_t seconds) {
    Manager<MenuMarks>().mLastUpdateTipTimestamp = seconds;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
}

bool RemoteSettings::ShowLoginSwitch() {
    // This app id decides alone, before the channel is looked at.
    if (Config(NetHost::Config::eAppId) == "10071") return true;
    const std::string& channel = *CHANNEL;
    return channel == "taptap" || channel == "haoyou" || channel == "douyin" || channel == "gdt";
}

bool RemoteSettings::IsHuaweiOutChina() {
    return Config(NetHost::Config::eAppId) == "3013";
}

bool RemoteSettings::IsIos() {
    const Purchases& purchases = Running<Purchases>();
    // A remote choice, made by RemoteSwitches, wins over the purchase type; the type decides only
    // while that choice is still eNone.
    if (purchases.mShowBtnAllBillingType == Purchases::RemoteIosShowBillingType::eNone)
        return purchases.mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine;
    return purchases.mShowBtnAllBillingType == Purchases::RemoteIosShowBillingType::eShow;
}
