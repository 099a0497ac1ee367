#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
namespace engine {
class Sprite;
}

/// A facet of GameManager: what many windows share. Pictures downloaded once into a folder, the got-items pop-up at
/// once or a little later, the reminders that call the player back at a decent hour, and the rewarded video.
class SessionServices : public ManagerFacet {
public:
    /// Into the bundles' download folder, under the last part of the address, unless that file is there.
    void DownLoadActivityImg(const std::string& url);
    /// The file name of a downloaded picture: the last part of its address, when that is a plain name; else empty,
    /// and the picture counts as missing.
    static std::string PictureFileName(std::string_view url);
    /// Stores the picture as PNG, then fires "CheckDynamicOffers" and the event, if one is named.
    Routine DownImg(std::string url, std::filesystem::path path, std::string eventName);
    static std::filesystem::path GetFBImageSavePath();
    void DownLoadFbImage(const std::string& url, const std::filesystem::path& path);
    /// The whole picture; throws for a file that cannot be read.
    static std::shared_ptr<engine::Sprite> GetDownLoadSprite(const std::filesystem::path& path);

    /// The got-items pop-up, which grants what it shows; null when it cannot open.
    /// The same after that many seconds of game time; nothing for an empty list. The wait runs on the manager under
    /// `kRewardsOnTheirWay`.
    void WaitToShowRewards(SharedList<BaseItemData> items, float seconds, std::string diamondEventName);
    static constexpr std::string_view kRewardsOnTheirWay = "WaitToShowRewards";
    /// Calls `show`, which opens a got-items pop-up that grants what it shows: at once, or, while a lesson runs, once
    /// it is over, with the wait on the manager under `kRewardsOnTheirWay`. For the goods of an answer that comes
    /// after the window that asked for them has gone, when a lesson may have begun meanwhile.
    void ShowRewardsAfterLesson(std::function<void()> show);

    /// That many seconds from now, moved out of the night: from 22:00 to 08:00 it becomes 08:00.
    static int64_t GetTimeStempWithPush(int32_t seconds);
    /// The three reminders of 3, 10 and 15 days.
    static void ComeBackNotification();
    /// The reminder that stamina is full again, when it is not.
    void DoStaminaRecallNotice();

    void ShowVideoAd();
    /// A numbered message, which may open the shop that it is about.
    static void ShowTips(int index);
    static void ShowErrorMsg(const std::string& text);

private:
    static Routine ShowRewardsLater(SharedList<BaseItemData> items, float seconds, std::string diamondEventName);
    static Routine ShowAfterLesson(std::function<void()> show);
};
