#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

class Section;

/// One local save file: a record that is stored as JSON in Base64, in a main, a backup and a temporary copy. A load
/// falls back from one to the next, and a kill during a save loses only that save. Main thread only.
///
/// Saves during a frame are gathered: the record is written once, as it stands at the end of the frame, however often
/// the frame saved it. Outside a frame a save starts at once. The copies are written on the engine's FileWriter, so
/// that no frame waits for the disk; whatever reads or moves archives waits for the saves and writes before it. A
/// failure is reported at the start of a later frame.
///
/// Names come from the server, so one that would lead out of the folder is refused everywhere.
class ArchiveBase {
public:
    /// The folder of all archives, with its closing slash.
    static std::string ArchivePath();
    /// Makes the folder if need be. Throws for a name that is refused.
    static std::string GenSavePath(const std::string& SaveFileName);
    // Both concern the main copy only.
    static bool HasExist(const std::string& archiveName);
    static bool Delete(const std::string& archiveName);

    ArchiveBase& operator=(const ArchiveBase&) = delete;
    virtual ~ArchiveBase();

    const std::string& FileName() const { return _mFileName_; }
    /// Moves no file.
    void mFileName(std::string fileName);
    const std::string& mSavedFilePath();
    std::string mSavedFilePathBak() { return mSavedFilePath() + "bak"; }
    std::string mSavedFilePathTemp() { return mSavedFilePath() + "temp"; }

    /// A load has run, whatever it found.
    bool IsLoad() const { return mIsload_; }
    /// It found copies, and could read none.
    bool IsLoadError() const { return mIsload_ && mloadError; }

    /// Only the first call reads.
    void Load();
    void Save() { SaveImmediately(); }
    /// Whether the record is to be written. It is not before a load, as that would overwrite what the file holds.
    bool SaveImmediately();
    /// Starts every save that waits for the end of its frame.
    static void StartGatheredSaves();
    /// Saves under the new name, and then deletes the main copy of the old one.
    void Rename(const std::string& newFileName);
    /// The record's JSON.
    std::string ToString();

    /// Empty until the first save.
    std::string newFlag;
    int version = 2;

protected:
    explicit ArchiveBase(std::string fileName) : _mFileName_(std::move(fileName)) {}
    /// For CopyRecord: the record and its name, and nothing of the saves under way.
    ArchiveBase(const ArchiveBase& other)
        : newFlag(other.newFlag), version(other.version), _mFileName_(other._mFileName_), mIsload_(other.mIsload_) {}

    /// A copy of the record as it stands, which a save makes into text on the writer's thread. Without one, the text is
    /// made in the frame that saves.
    virtual std::unique_ptr<ArchiveBase> CopyRecord() const { return nullptr; }

    /// Lists the stored fields that follow the two above.
    virtual void StoredKeys(Section& keys) = 0;
    /// Before each save: brings the stored fields up to date.
    virtual void SeFloatToString() {}
    /// After the load: rebuilds what is held only in memory.
    virtual void SeStringToFloat() {}

    void ReportFailure(std::string_view step, const std::exception& failure) const;
    /// For the destructor of each final class, while the fields that StoredKeys lists still exist: a record that
    /// was saved is written even if its archive goes before the end of the frame.
    void StartGatheredSave();

private:
    /// Where one save goes, and what it writes.
    struct Copies {
        std::string main;
        std::string temp;
        std::string backup;
        std::string text;

        void Write() const;
    };

    static void ReportSaveFailure(std::string_view fileName, const std::exception& failure);
    /// Waiting, it has written the copies when it returns.
    bool StartSave(bool waitForTheDisk);
    void AllKeys(Section& keys);
    void OnSave(bool waitForTheDisk);
    void OnLoad();
    void ReadFirstGoodCopy();
    void ReadCopy(const std::string& path);

    std::string _mFileName_;
    bool mSaveGathered_ = false;
    std::string mSaveFilePath_;
    bool mSaveFilePathDirty_ = true;
    bool mIsload_ = false;
    bool mloadError = false;
};
