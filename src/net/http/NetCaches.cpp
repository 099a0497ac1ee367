#include "net/http/NetCaches.h"

#include <nlohmann/json.hpp>

#include "net/NetHost.h"
#include "net/http/NetManager.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kSecondsBetweenChecks = 0.1;
constexpr int kArchiveVersion = 2;

Json ToJson(const NetCache& record) {
    const std::string bytes = record.data ? record.data->BuildPacket().value_or("") : "";
    return {{"sendCode", record.sendCode},
            {"tryCount", record.tryCount},
            {"data", {{"mData", std::vector<uint8_t>(bytes.begin(), bytes.end())}}}};
}

NetCache FromJson(const nlohmann::json& record) {
    const auto bytes = record.at("data").at("mData").get<std::vector<uint8_t>>();
    return {record.value<uint16_t>("sendCode", 0), record.value("tryCount", 0),
            Protocol<>::CreateBy(std::string(bytes.begin(), bytes.end()))};
}

}  // namespace

std::string NetCaches::GetFileName(const std::string& userId) {
    return Format("{0}-{1}", userId.empty() ? "0" : userId, "netcache.text");
}

void NetCaches::DeleteFile(const std::string& userId) {
    NetHost::Current().DeleteArchive(GetFileName(userId));
}

NetCaches::NetCaches(const std::string& userId) : mFileName_(GetFileName(userId)) {
    Load();
}

NetCaches::NetCaches(const std::string& userId, const Records& extra) : mFileName_(GetFileName(userId)) {
    mServerUserId(userId);
    Load();
    mList->insert(mList->end(), extra.begin(), extra.end());
}

void NetCaches::mServerUserId(const std::string& userId) {
    if (userId == mServerUserId_) return;
    DeleteFile(mServerUserId_);
    mServerUserId_ = userId;
    mFileName_ = GetFileName(userId);
}

void NetCaches::Load() {
    const std::optional<std::string> text = NetHost::Current().ReadArchive(mFileName_);
    if (!text) return;
    try {
        const auto stored = nlohmann::json::parse(*text);
        Records records;
        if (stored.contains("mList")) std::ranges::transform(stored["mList"], std::back_inserter(records), &FromJson);
        mServerUserId_ = stored.value("mServerUserId_", mServerUserId_);
        *mList = std::move(records);
    } catch (const nlohmann::json::exception&) {
        Log::Warning("The request cache {} cannot be read, and starts empty", mFileName_);
    }
}

void NetCaches::Save() const {
    Json records = Json::array();
    for (const NetCache& record : *mList) records.push_back(ToJson(record));
    const Json stored{
        {"newFlag", "saved"}, {"version", kArchiveVersion}, {"mList", records}, {"mServerUserId_", mServerUserId_}};
    NetHost::Current().WriteArchive(mFileName_, stored.dump());
}

bool NetCaches::Admit(NetCache& record, bool countTry) {
    if (record.tryCount >= kTryLimit) return false;
    if (countTry) ++record.tryCount;
    if (NetHost::Current().LoginUuid() == mServerUserId_) return true;
    Clear();
    return false;
}

void NetCaches::Add(NetCache record, bool countTry) {
    if (!Admit(record, countTry)) return;
    mList->push_back(std::move(record));
    Save();
}

void NetCaches::AddTemp(NetCache record, bool countTry) {
    if (Admit(record, countTry)) mSending_->mTempList.push_back(std::move(record));
}

void NetCaches::Remove(const NetCache& record) {
    const auto found = std::ranges::find(*mList, record);
    if (found == mList->end()) return;
    mList->erase(found);
    Save();
}

void NetCaches::Clear() {
    const std::string player = NetHost::Current().LoginUuid();
    mList->clear();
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
    mSending_->mIsCurrentSendOver = false;
    NetManager::SendInternal(mSending_->mCurrent, [sending = mSending_, fromQueue](const NetResponse<>&) {
        sending->mIsCurrentSendOver = true;
        if (fromQueue && sending->mTempList.empty()) NetHost::Current().HideConnecting();
    });
}
