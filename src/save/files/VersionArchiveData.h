/*
 * Holds two version strings and binds each to a stored key in StoredKeys, while each setter
 * replaces its string before it calls Save.
 */
#pragma once

#include "save/files/ArchiveBase.h"
#include "save/files/Section.h"

/// An archive of the data versions of this client and of the generation before it. Setting either saves.
class VersionArchiveData final : public ArchiveBase {
public:
    explicit VersionArchiveData(std::string fileName) : ArchiveBase(std::move(fileName)) {}
    // The call stands here because both strings still exist and StoredKeys still resolves to this
    // class; neither would hold in the base destructor.
    ~VersionArchiveData() override { StartGatheredSave(); }

    const std::string& EarlierDataVersion() const { return mEarlierDataVersion_; }
    void SetEarlierDataVersion(std::string text) {
        mEarlierDataVersion_ = std::move(text);
        Save();
    }
    const std::string& DataVersion() const { return mDataVersion_; }
    void SetDataVersion(std::string text) {
        mDataVersion_ = std::move(text);
        Save();
    }

private:
    void StoredKeys(Section& keys) override {
        keys.Key("mEarlierDataVersion_", mEarlierDataVersion_);
        keys.Key("mDataVersion_", mDataVersion_);
    }

    std::string mEarlierDataVersion_;
    std::string mDataVersion_;
};
