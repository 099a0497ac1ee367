/*
 * Stores one player's HTTP requests in a file named after that player and hands them to NetManager
 * one after another. Additions pass through Admit, which counts tries and checks that the owner is
 * still the player who is logged in. OnUpdate settles the owner first; then SendNext takes a
 * request from the temporary queue or, if that is empty, from the stored list. The next request
 * waits until the reply handler has set mIsCurrentSendOver again.
 */
#include "net/http/NetCaches.h"

#include "net/NetHost.h"
#include "net/http/NetManager.h"
#include "save/files/Section.h"

namespace {

constexpr double kSecondsBetweenChecks = 0.1;

void RecordKeys(Section& keys, std::shared_ptr<NetCache>& kept) {
    if (!kept) kept = std::make_shared<NetCache>();
    NetCache& record = *kept;
    keys.Key("sendCode", int{record.sendCode}, [&](int code) { record.sendCode = code; });
    keys.Key("tryCount", record.tryCount);
    const std::string packet = record.data ? record.data->BuildPacket().value_or("") : "";
    std::vector<uint8_t> bytes(packet.begin(), packet.end());
    keys.Nested("data", [&](Section& data) { data.Key("mData", bytes); });
    // A packet read back becomes a plain Protocol<> whose own send code is 0, so the code to go by
    // is record.sendCode.
    if (keys.IsReading()) record.data = Protocol<>::CreateBy(std::string(bytes.begin(), bytes.end()));
}

}  // namespace

std::string NetCaches::GetFileName(const std::string& userId) {
    return Format("{0}-{1}", userId.empty() ? "0" : userId, "netcache.text");
}

void NetCaches::DeleteFile(const std::string& userId) {
    Delete(GetFileName(userId));
}

NetCaches::NetCaches(const std::string& userId) : ArchiveBase(GetFileName(userId)) {
    Load();
}

NetCaches::NetCaches(const std::string& userId, const Records& extra) : ArchiveBase(GetFileName(userId)) {
    mServerUserId(userId);
    Load();
    mList->insert(mList->end(), extra.begin(), extra.end());
}

void NetCaches::mServerUserId(const std::string& userId) {
    if (userId == mServerUserId_) return;
    DeleteFile(mServerUserId_);
    mServerUserId_ = userId;
    mFileName(GetFileName(userId));
}

void NetCaches::StoredKeys(Section& keys) {
    keys.Objects("mList", *mList, RecordKeys, Section::Stray::eSkipped);
    keys.Key("mServerUserId_", mServerUserId_);
}

// The limit is tested before the try is counted: a record at 20 tries is let in and becomes 21,
// and the next time it is refused.
bool NetCaches::Admit(NetCache& record, bool countTry) {
    if (record.tryCount >= kTryLimit) return false;
    if (countTry) ++record.tryCount;
    if (NetHost::Current().LoginUuid() == mServerUserId_) return true;
    Clear();
    return false;
}

void NetCaches::Add(const std::shared_ptr<NetCache>& record, bool countTry) {
    if (!record || !Admit(*record, countTry)) return;
    mList->push_back(record);
    Save();
}

void NetCaches::AddTemp(const std::shared_ptr<NetCache>& record, bool countTry) {
    if (record && Admit(*record, countTry)) mSending_->mTempList.push_back(record);
}

void NetCaches::Remove(const std::shared_ptr<NetCache>& record) {
    const auto found = std::ranges::find(*mList, record);
    if (found == mList->end()) return;
    mList->erase(found);
    Save();
}

void NetCaches::Clear() {
    const std::string player = NetHost::Current().LoginUuid();
    mList->clear();
    // The old list is emptied before this step, because Copy makes mList the very list that was
    // just loaded; clearing it afterwards would throw away the new player's records.
    Copy(NetCaches(player));
    mServerUserId(player);
    Save();
}

void NetCaches::OnUpdate() {
    NetHost& host = NetHost::Current();
    if (mServerUserId_.empty()) return mServerUserId(host.LoginUuid());
    if (mServerUserId_ != host.LoginUuid()) return Clear();
    if (!host.IsGameStateNormal() || Time::RealNow() - mTime <= kSecondsBetweenChecks) return;
    if (NetManager::IsNetConnect() && mSending_->mIsCurrentSendOver) SendNext();
    mTime = Time::RealNow();
}

void NetCaches::SendNext() {
    const bool fromQueue = !mSending_->mTempList.empty();
    if (fromQueue) {
        NetHost::Current().ShowConnecting(NetHost::Tip::eSendingKeptRequests);
        mSending_->mCurrent = mSending_->mTempList.front();
        mSending_->mTempList.pop_front();
    } else if (!IsEmpty()) {
        mSending_->mCurrent = mList->front();
        Remove(mSending_->mCurrent);
    } else {
        return;
    }
    // Cleared before the send, since a reply that came within the call would otherwise have its
    // true overwritten, and no further request would go out.
    mSending_->mIsCurrentSendOver = false;
    NetManager::SendInternal(*mSending_->mCurrent, [sending = mSending_, fromQueue](const NetResponse<>&) {
        sending->mIsCurrentSendOver = true;
        // With two requests queued, the first reply finds one left and leaves the display up; the
        // second finds the queue empty and hides it.
        if (fromQueue && sending->mTempList.empty()) NetHost::Current().HideConnecting();
    });
}
