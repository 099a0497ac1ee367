#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DailyTaskStatus;

/// A facet of GameManager: the activity points that today's tasks have earned, the chests that they opened, and the
/// record of the day's tasks that the server keeps for the player.
class DailyActivity {
public:
    /// From the server's record in Base64; an empty one starts the day's tasks afresh. A record that cannot be read
    /// changes nothing.
    void CheckResetDailyTask(const std::string& base64);
    /// Without the server, a new day resets the tasks here; with it, the server does.
    void CheckNewDayAndRestDailyTaskData();
    /// Every task unclaimed and at 0, but the login's at 1, and no points or chests.
    void UpdateDailyTaskData();
    /// Fills the record from the tasks as they are now, making it when there is none.
    std::shared_ptr<DailyTaskStatus> GenNewDailyTaskStatus(std::shared_ptr<DailyTaskStatus>& record,
                                                           bool forUpload = false);
    void SyncDailyTaskStatus(bool forUpload, const std::function<void()>& completed = {});
    /// Marks the record for the next upload, once the tasks have been reset at least once.
    void SyncDailyTaskStatusSilent();

    /// -1 until they are known.
    int mDailyTaskActiveValue = -1;
    /// The points that the day's last chest asks for.
    int mDailyTaskActiveMaxValue = 0;
    std::vector<int> mDailyTaskRewardIndexes;
    uint64_t mLastResetDailyTaskTimestamp = 0;
    std::shared_ptr<DailyTaskStatus> mDailyTaskStatus;
    /// Until the server's record has been applied.
    bool IsRecoveryDailyTaskByNetData = true;
};
