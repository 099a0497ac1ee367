/*
 * Runs the jobs that windows hand over without waiting: downloads, delayed pop-ups and local
 * notifications. What takes time is started as a routine through Host(), so it does not hang on
 * the window that asked. A picture goes from its address to a PNG on disk, then refresh events go
 * out, and GetDownLoadSprite reads such a file back. Reminders pass through GetTimeStempWithPush,
 * which keeps them out of the night, and then through Push.
 */
#include "game/session/SessionServices.h"

#include <fstream>
#include <sstream>

#include "engine/core/runtime/Engine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/ServerRequests.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "services/bundles/AssetBundleData.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr int64_t kDaySeconds = 86'400;
constexpr int64_t kMorning = int64_t{8} * 3600;
constexpr int64_t kEvening = int64_t{22} * 3600;
/// Minutes of stamina are given back one every 12.
constexpr int64_t kSecondsPerStamina = 720;
constexpr float kStaminaNoticeDelay = 5.f;
constexpr const char* kStaminaNotice = "OnStaminaRecover";

// `title` and `content` are text numbers for Tips::GetShowText; `seconds` alone sets the delay,
// and the key only names the reminder.
struct ComeBack {
    const char* key;
    int title, content;
    int32_t seconds;
};
constexpr ComeBack kComeBacks[] = {
    {"ComeBackNotification_72", 194, 195, 259'200},
    {"ComeBackNotification_240", 196, 197, 864'000},
    {"ComeBackNotification_320", 196, 198, 1'296'000},
};

// Cancels before it pushes, so that repeated calls leave one pending reminder for a key rather
// than several.
void Push(const std::string& key, int title, int content, int64_t when) {
    KeloSdk& sdk = KeloSdk::Instance();
    sdk.CancelLocalNotification(key);
    sdk.PushLocalNotification(key, Tips::GetShowText(title), Tips::GetShowText(content), when, 0, false, false, {}, {});
}

}  // namespace

// `a/b/c.png` gives `c.png`, and an address that ends in a slash gives an empty name. The
// forbidden characters are passed with their count of 4, since the list holds a NUL at which a
// plain literal would end.
std::string SessionServices::PictureFileName(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // The server names the picture; only a plain name stays inside the folder that it is joined to.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos)
        return {};
    return std::string(name);
}

void SessionServices::DownLoadActivityImg(const std::string& url) {
    const auto bundles = AssetBundleManager::GetInstance();
    if (!bundles || !bundles->bundleData) return;
    const std::string name = PictureFileName(url);
    if (name.empty()) return;
    const std::filesystem::path folder = bundles->bundleData->downloadPath;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file)) Host().StartRoutine(DownImg(url, file, {}));
}

Routine SessionServices::DownImg(std::string url, std::filesystem::path path, std::string eventName) {
    const auto request = HttpRequest::Send({.url = url});
    co_await request->Done();
    // A failure leaves no file, so that the next request tries again.
    if (!request->Succeeded()) co_return;
    try {
        const std::string png = Bitmap::Decode(request->Body()).ToPng();
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the refreshes below go out.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(png.data(), std::ssize(png));
    } catch (const std::exception& error) {
        Log::Warning("a downloaded picture is no picture: {}", error.what());
        co_return;
    }
    UI_Manager::Refresh("CheckDynamicOffers");
    if (!eventName.empty()) UI_Manager::Refresh(eventName);
}

std::filesystem::path SessionServices::GetFBImageSavePath() {
    return Engine::Current().DataFolder() / "FBDownLoadImage";
}

// Unlike DownLoadActivityImg, fetches again even when the file is there, and the new picture
// replaces the old. Only the shared folder is created here.
void SessionServices::DownLoadFbImage(const std::string& url, const std::filesystem::path& path) {
    std::filesystem::create_directories(GetFBImageSavePath());
    Host().StartRoutine(DownImg(url, path, "RefreshFbLogin"));
}

std::shared_ptr<Sprite> SessionServices::GetDownLoadSprite(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("no picture at " + path.filename().string());
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto sprite = Sprite::Of(std::make_shared<Texture>(Bitmap::Decode(bytes.str())));
    Log::Info(sprite ? "-------------SpriteSuccess" : "-------------SpriteFial");
    return sprite;
}

void SessionServices::WaitToShowRewards(SharedList<BaseItemData> items, float seconds, std::string diamondEventName) {
    if (items.empty()) return;
    Host().StartRoutine(ShowRewardsLater(std::move(items), seconds, std::move(diamondEventName)),
                        std::string(kRewardsOnTheirWay));
}

Routine SessionServices::ShowRewardsLater(SharedList<BaseItemData> items, float seconds, std::string diamondEventName) {
    // The lesson is looked at after the delay, so one that began during it is waited for too.
    co_await Seconds(seconds);
    // A lesson begun meanwhile would find the pop-up, over the whole screen, in the way of its marked control.
    co_await While(LessonRuns);
    // The got-items pop-up grants what it shows.
    Manager<CollectPopUps>().ShowGotItemPop(items, std::move(diamondEventName));
}

void SessionServices::ShowRewardsAfterLesson(std::function<void()> show) {
    // Without a lesson `show` runs before this call returns; otherwise it runs later, so whatever
    // it captures must live that long.
    if (!LessonRuns()) return show();
    Host().StartRoutine(ShowAfterLesson(std::move(show)), std::string(kRewardsOnTheirWay));
}

Routine SessionServices::ShowAfterLesson(std::function<void()> show) {
    // The pop-up, over the whole screen, would lie over the control that the lesson marks.
    co_await While(LessonRuns);
    show();
}

int64_t SessionServices::GetTimeStempWithPush(int32_t seconds) {
    const int64_t target = Calendar::GetLocalTimeStamp(false) + seconds;
    // By the zone's offset on that day, so that summer time does not move the quiet hours.
    const int64_t local = Engine::Current().GetTimeZone().ToLocal(target);
    // The second modulo lifts a negative remainder: -3600 % 86,400 is -3600 in C++, and becomes
    // 82,800, which is 23:00.
    const int64_t ofDay = ((local % kDaySeconds) + kDaySeconds) % kDaySeconds;
    // 03:00 is 10,800 seconds into the day, so 28,800 - 10,800 = 18,000 seconds are added. 23:30
    // is 84,600, so 86,400 + 28,800 - 84,600 = 30,600 are added, which gives 08:00 of the next
    // day. 22:00:00 exactly is left as it is.
    if (ofDay < kMorning) return target + kMorning - ofDay;
    if (ofDay <= kEvening) return target;
    return target + kDaySeconds + kMorning - ofDay;
}

void SessionServices::ComeBackNotification() {
    for (const ComeBack& reminder : kComeBacks)
        Push(reminder.key, reminder.title, reminder.content, GetTimeStempWithPush(reminder.seconds));
}

void SessionServices::DoStaminaRecallNotice() {
    // Cancelled before the test, so that a reminder set earlier does not stay once stamina is
    // full.
    KeloSdk::Instance().CancelLocalNotification(kStaminaNotice);
    const Wallet& wallet = Running<Wallet>();
    if (wallet.mStamina_ >= wallet.mMaxStamina_()) return;
    Manager<DelayedActions>().PushActionDelaySeconds(
        [] {
            // The delay has passed: the manager may be gone and stamina may have changed, so both
            // are looked at anew.
            if (!HasManager()) return;
            const Wallet& now = Running<Wallet>();
            const int missing = now.mMaxStamina_() - now.mStamina_;
            if (missing <= 0) return;
            // With 10 missing, 10 * 720 = 7,200 seconds: the reminder is due in two hours, unless
            // that falls in the night.
            Push(kStaminaNotice, 51, 52, GetTimeStempWithPush(static_cast<int32_t>(missing * kSecondsPerStamina)));
        },
        kStaminaNoticeDelay);
}

void SessionServices::ShowVideoAd() {
    KeloSdk& sdk = KeloSdk::Instance();
    sdk.ShowRewardAd("freevideo", 1);
    PersonFields& fields = Manager<PersonFields>();
    if (fields.mHasWatchVideoADTag_) return;
    fields.mHasWatchVideoADTag_ = true;
    Server().UpdateTeachVars();
    sdk.TrackEvent("first_click_video", "value," + std::to_string(Running<PlayerProgress>().mAchieveStage_));
}

void SessionServices::ShowTips(int index) {
    Running<Tips>().ShowTips(index, true, {}, false, -1);
}

void SessionServices::ShowErrorMsg(const std::string& text) {
    // Goes to the log alone; no window opens.
    Log::Info("****jx errorMsg {}", text);
}
