/*
 * Keeps a list of server entries and remembers the chosen one by name, so GetCurrentConfig
 * searches the list anew on each call and gives null once no entry bears that name. The pointers
 * handed out point into the list and may go stale when entries are added or deleted.
 */
#include "services/devtools/TcpEditorServerSelectData.h"

#include <algorithm>

void TcpEditorServerSelectData::Init() {
    mConfigList_.clear();
    mCurSelectServerDataName_.clear();
}

TcpEditorServerSelectData::TcpEditorServerConfig* TcpEditorServerSelectData::GetDataByName(const std::string& name) {
    const auto found = std::ranges::find(mConfigList_, name, &TcpEditorServerConfig::mName_);
    return found == mConfigList_.end() ? nullptr : &*found;
}

TcpEditorServerSelectData::TcpEditorServerConfig* TcpEditorServerSelectData::GetDataByAddressOrUrl(
    const std::string& addressOrUrl) {
    const auto found = std::ranges::find(mConfigList_, addressOrUrl, &TcpEditorServerConfig::mAddressOrUrl_);
    return found == mConfigList_.end() ? nullptr : &*found;
}

bool TcpEditorServerSelectData::CurSelectData(int index) {
    if (index < 0 || index >= static_cast<int>(mConfigList_.size())) return false;
    const TcpEditorServerConfig& entry = mConfigList_[index];
    // An entry fresh from AddDefaultConfig has no address yet, so it cannot be chosen until one is
    // filled in.
    if (entry.mName_.empty() || entry.mAddressOrUrl_.empty()) return false;
    mCurSelectServerDataName_ = entry.mName_;
    return true;
}

TcpEditorServerSelectData::TcpEditorServerConfig* TcpEditorServerSelectData::GetCurrentConfig() {
    return GetDataByName(mCurSelectServerDataName_);
}

void TcpEditorServerSelectData::AddDefaultConfig() {
    // After three additions and one deletion the next entry is number 4; Init leaves the count
    // alone too.
    ++mHistoryCount_;
    mConfigList_.push_back({"配置" + std::to_string(mHistoryCount_), "", 0});
}

void TcpEditorServerSelectData::DeleteConfig(int index) {
    if (index >= 0 && index < static_cast<int>(mConfigList_.size())) mConfigList_.erase(mConfigList_.begin() + index);
}
