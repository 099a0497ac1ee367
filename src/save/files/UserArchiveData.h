#pragma once

#include "save/files/ArchiveBase.h"
#include "save/files/Section.h"

/// An archive of the name under which the user logs in.
class UserArchiveData final : public ArchiveBase {
public:
    explicit UserArchiveData(std::string fileName) : ArchiveBase(std::move(fileName)) {}
    ~UserArchiveData() override { StartGatheredSave(); }

    const std::string& LoginUserName() const { return mCurUserName; }
    /// Does not save.
    void SetLoginUserName(std::string name) { mCurUserName = std::move(name); }

private:
    void StoredKeys(Section& keys) override { keys.Key("mCurUserName", mCurUserName); }

    std::string mCurUserName;
};
