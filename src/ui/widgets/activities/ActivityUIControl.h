#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class Activity;

/// An entry of the activity map. It binds to the first of the server's activities whose table index it was given, and
/// shows its title, its lock and the time or stage that opens it, its rewards, its red dot and a running sweep. A tap
/// on an open entry fetches the activity's bundles, claims a finished sweep, or else opens the activity.
class ActivityUIControl final : public Component {
public:
    enum class ActivityUnlockType { eNone = -1, eLevel = 0, eDiamond = 1, ePayId = 2, eGold = 3, eSign = 4 };

    // Shared by all entries, for the main menu's red dot.
    static inline PerRun<bool> IsShowNewUnlockMark{false};
    static inline PerRun<OrderedMap<std::string, bool>> mActivityOpenStatus;
    static inline PerRun<std::set<int>> mOpenActivityIndexes;
    /// Whether an activity that has been shown open is still on and shows its red dot.
    static bool IsShowActivityMark();

    void LoadActivity(const std::string& = {});
    void Refresh();
    void CheckActivityUnlock(bool isInit);
    void SetUnlock(bool isUnlock);
    void CheckActivityEnd();
    void SetOpenTimeStr(const std::string& time);
    void SetlockStr(const std::string& stage);
    bool IsHaveSweeping() const;
    bool GetSweepIsComplete() const;
    static bool CheckExpeditionModeIsOver();
    /// True when the continuation ran at once; otherwise the download prompt runs it once the bundles are there.
    static bool CheckActivityBundle(int id, std::function<void()> continuation);
    bool GetSweepReward();
    bool IsUnlock() const { return mIsUnlock; }
    int BoundIndex() const { return mActivityIndex; }

    /// Table indexes joined by ':'.
    std::string mActivityIndexes;
    Handle<Node> mLockIcon;
    Handle<Node> mUnlockIcon;
    Handle<Text> mNameText;
    Handle<Node> mMark;
    Handle<Node> mMarkSweepIcon;
    /// The bubble with "Text_Lock_Tips" and "Text_Lock_Tips2", and the row of rewards.
    Handle<Node> mLockTipTextUI;
    Handle<Node> mRewardListUI;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnClick();
    void Open();
    void ShowMarks(bool unlocked);
    Handle<Node> RewardList();
    Handle<Node> LockTip();
    void ShowLockTip(bool show);
    int SweepKey() const;

    std::vector<int> mActivityIndexList;
    Handle<Node> mLockTipText;
    Handle<Node> mRewardList;
    std::shared_ptr<Activity> mActivity;
    int mActivityIndex = -1;
    ActivityUnlockType mUnlockType_ = ActivityUnlockType::eNone;
    int mUnlockValue_ = 0;
    std::string mUnlockStr_;
    std::string mOpenStr_;
    bool mIsUnlock = false;
    bool mIsHaveReward = false;
    Handle<Button> mBtn;
};
