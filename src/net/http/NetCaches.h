#pragma once

#include <deque>
#include <string>
#include <vector>

#include "net/http/NetCache.h"
#include "save/files/ArchiveBase.h"

/// One player's HTTP requests that are to reach the server later: a list that is kept in an archive, and a queue for
/// this run only. OnUpdate sends them one at a time. No request of the game is kept this way, so nothing drives it.
class NetCaches final : public ArchiveBase {
public:
    /// Shared with whoever added them: a record added again is the same record, and its tries add up.
    using Records = std::vector<std::shared_ptr<NetCache>>;

    static constexpr int32_t kTryLimit = 21;

    /// An empty id is the anonymous user.
    static std::string GetFileName(const std::string& userId);
    static void DeleteFile(const std::string& userId);

    /// Loads that user's file, which also names the owner.
    explicit NetCaches(const std::string& userId);
    /// Makes the user the owner, loads their file and appends the extra records.
    NetCaches(const std::string& userId, const Records& extra);
    ~NetCaches() override { StartGatheredSave(); }

    const std::string& mServerUserId() const { return mServerUserId_; }
    /// Deletes the file of the previous owner.
    void mServerUserId(const std::string& userId);
    const Records& List() const { return *mList; }
    /// The queue does not count.
    bool IsEmpty() const { return mList->empty(); }

    /// Both drop a record that is at the try limit, or that comes just after the player has changed.
    void Add(const std::shared_ptr<NetCache>& record, bool countTry);
    void AddTemp(const std::shared_ptr<NetCache>& record, bool countTry);
    /// That very record, once.
    void Remove(const std::shared_ptr<NetCache>& record);
    /// Changes over to the stored records of the player who is logged in.
    void Clear();
    /// From now on the two share one list.
    void Copy(const NetCaches& other) { mList = other.mList; }

    void Init() {}
    void OnUpdate();

private:
    void StoredKeys(Section& keys) override;
    bool Admit(NetCache& record, bool countTry);
    void SendNext();

    std::shared_ptr<Records> mList = std::make_shared<Records>();
    /// Shared with the reply handlers, which may outlive the cache.
    struct Sending {
        std::deque<std::shared_ptr<NetCache>> mTempList;
        std::shared_ptr<NetCache> mCurrent;
        bool mIsCurrentSendOver = true;
    };
    std::shared_ptr<Sending> mSending_ = std::make_shared<Sending>();
    std::string mServerUserId_;
    double mTime = -1.1;
};
