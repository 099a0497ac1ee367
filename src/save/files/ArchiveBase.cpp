#include "save/files/ArchiveBase.h"

#include <filesystem>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/FileWriter.h"
#include "net/NetHost.h"
#include "net/wire/Base64.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/Section.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "aB19/";
constexpr std::string_view kOlderPrefix = "1234";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Some tens of times the archive of a player who owns everything.
constexpr uintmax_t kMaxFileBytes = 16 << 20;

bool IsPlainName(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

bool AcceptName(std::string_view name) {
    if (IsPlainName(name)) return true;
    Log::Warning("The archive name \"{}\" is refused", name);
    return false;
}

bool IsFile(const std::string& path) {
    std::error_code unreadable;
    return fs::is_regular_file(path, unreadable);
}

std::string Unwrap(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    for (const std::string_view prefix : {kOlderPrefix, kPrefix}) {
        if (!text.starts_with(prefix)) continue;
        if (auto json = wire::FromBase64(text.substr(prefix.size()))) return std::move(*json);
        throw FormatError("the text is not Base64");
    }
    return std::string(text);
}

std::string FileText(std::string_view json) {
    return std::string(kPrefix).append(wire::ToBase64(json));
}

/// There is a main copy at every instant: the old one takes the backup's name beside its own, and is then replaced.
void Replace(const std::string& main, const std::string& replacement, const std::string& backup) {
    fs::remove(backup);
    std::error_code noLinksHere;
    fs::create_hard_link(main, backup, noLinksHere);
    if (noLinksHere) fs::copy_file(main, backup);
    fs::rename(replacement, main);
}

/// The archives whose save waits for the end of the frame, in the order of their first save in it.
PerRun<std::vector<ArchiveBase*>> gGathered;

/// The writer ends with the run, so what is saved while the game quits is written at once.
bool WritesAtOnce() {
    return !Engine::Exists() || Engine::Current().IsQuitting();
}

/// Another save may still wait for its frame to end, or its copies be on their way to the disk.
void FinishWrites() {
    ArchiveBase::StartGatheredSaves();
    FileWriter::FinishRunning();
}

}  // namespace

std::string ArchiveBase::ArchivePath() {
    return Engine::Current().DataFolder().string() + "/GameArchives/";
}

std::string ArchiveBase::GenSavePath(const std::string& SaveFileName) {
    if (!IsPlainName(SaveFileName)) throw std::invalid_argument("the archive's name is refused");
    // Whoever goes on to write there reports a folder that cannot be made.
    std::error_code ignored;
    fs::create_directories(ArchivePath(), ignored);
    return ArchivePath() + SaveFileName;
}

bool ArchiveBase::HasExist(const std::string& archiveName) {
    FinishWrites();
    return AcceptName(archiveName) && IsFile(GenSavePath(archiveName));
}

bool ArchiveBase::Delete(const std::string& archiveName) {
    std::error_code failure;
    return HasExist(archiveName) && fs::remove(GenSavePath(archiveName), failure);
}

ArchiveBase::~ArchiveBase() {
    if (!mSaveGathered_) return;
    Log::Error("The archive {} went with a save that its class did not start", _mFileName_);
    std::erase(*gGathered, this);
}

void ArchiveBase::mFileName(std::string fileName) {
    if (fileName == _mFileName_) return;
    // What was saved under the old name goes there.
    StartGatheredSave();
    _mFileName_ = std::move(fileName);
    mSaveFilePathDirty_ = true;
}

const std::string& ArchiveBase::mSavedFilePath() {
    if (mSaveFilePathDirty_) mSaveFilePath_ = GenSavePath(_mFileName_);
    mSaveFilePathDirty_ = false;
    return mSaveFilePath_;
}

void ArchiveBase::Load() {
    if (mIsload_ || !AcceptName(_mFileName_)) return;
    FinishWrites();
    try {
        OnLoad();
    } catch (const std::exception& failure) {
        Log::Error("****jx load Archive Error : {}", failure.what());
        ReportFailure("Load", failure);
    }
}

bool ArchiveBase::SaveImmediately() {
    if (WritesAtOnce()) return StartSave(true);
    if (!mIsload_ || !AcceptName(_mFileName_)) return StartSave(false);
    if (std::exchange(mSaveGathered_, true)) return true;
    gGathered->push_back(this);
    if (gGathered->size() == 1) Engine::Current().AtEndOfFrame(StartGatheredSaves);
    return true;
}

void ArchiveBase::StartGatheredSaves() {
    while (!gGathered->empty()) gGathered->front()->StartGatheredSave();
}

void ArchiveBase::StartGatheredSave() {
    if (!std::exchange(mSaveGathered_, false)) return;
    std::erase(*gGathered, this);
    StartSave(WritesAtOnce());
}

bool ArchiveBase::StartSave(bool waitForTheDisk) {
    if (!mIsload_) {
        Log::Info("存档数据未加载 之前不保存任何数据");
        return false;
    }
    if (!AcceptName(_mFileName_)) return false;
    try {
        OnSave(waitForTheDisk);
        return true;
    } catch (const std::exception& failure) {
        ReportSaveFailure(_mFileName_, failure);
        return false;
    }
}

void ArchiveBase::Rename(const std::string& newFileName) {
    if (newFileName.empty() || newFileName == _mFileName_ || !AcceptName(newFileName)) return;
    Load();
    const std::string oldFileName = _mFileName_;
    mFileName(newFileName);
    // The old copy goes only once the new one is known to be on the disk.
    if (StartSave(true)) Delete(oldFileName);
}

std::string ArchiveBase::ToString() {
    return Section::Write([this](Section& keys) { AllKeys(keys); });
}

void ArchiveBase::ReportFailure(std::string_view step, const std::exception& failure) const {
    UploadArchiveError(fmt::format("Archive {} Error | FileName {} | Exception {}", step, _mFileName_, failure.what()));
}

void ArchiveBase::ReportSaveFailure(std::string_view fileName, const std::exception& failure) {
    UploadArchiveError(fmt::format("Archive OnSave Error | FileName {} | Exception {}", fileName, failure.what()));
    NetHost::Current().TrackEvent("ArchiveSaveError", {});
}

void ArchiveBase::AllKeys(Section& keys) {
    keys.Key("newFlag", newFlag);
    keys.Key("version", version);
    StoredKeys(keys);
}

void ArchiveBase::OnSave(bool waitForTheDisk) {
    newFlag = "saved";
    SeFloatToString();

    Copies copies{mSavedFilePath(), mSavedFilePathTemp(), mSavedFilePathBak(), {}};
    if (waitForTheDisk) {
        FinishWrites();
        copies.text = FileText(ToString());
        return copies.Write();
    }
    // The frame only copies the record; its text is made where it is written, from the copy.
    std::shared_ptr<ArchiveBase> record = CopyRecord();
    if (!record) copies.text = FileText(ToString());
    // A later save of the archive writes all of it, so under a writer that lags, one copy waits and not one a save.
    std::string main = copies.main;
    Use<FileWriter>().QueueReplacing(
        std::move(main), [copies = std::move(copies), record = std::move(record), fileName = _mFileName_,
                          mainThread = MainThread::Current()]() mutable {
            try {
                if (record) copies.text = FileText(record->ToString());
                copies.Write();
            } catch (const std::exception& failure) {
                mainThread->Post(
                    [fileName, failure = std::runtime_error(failure.what())] { ReportSaveFailure(fileName, failure); });
            }
        });
}

void ArchiveBase::Copies::Write() const {
    WriteFileAtomically(temp, text);
    if (IsFile(main)) return Replace(main, temp, backup);
    WriteFileAtomically(main, text);
    WriteFileAtomically(backup, text);
}

void ArchiveBase::OnLoad() {
    Log::Info("Load Archive Base Data {} {} : {}", mSavedFilePath(), _mFileName_, ToString());
    ReadFirstGoodCopy();
    SeStringToFloat();
    mIsload_ = true;
}

void ArchiveBase::ReadFirstGoodCopy() {
    const std::string found =
        Format("| FileName {0} | OriginFile Exist {1} | TempFile Exist {2} | BakFile Exist {3}", _mFileName_,
               IsFile(mSavedFilePath()), IsFile(mSavedFilePathTemp()), IsFile(mSavedFilePathBak()));
    const std::pair<std::string, std::string> copiesAndReports[] = {
        {mSavedFilePath(), "Archive OnLoad Error - read origin File " + found},
        {mSavedFilePathBak(), "Archive OnLoad Error  - Read back File " + found},
        {mSavedFilePathTemp(), "Archive OnLoad Error  - Read temp File " + found + " "}};

    mloadError = false;
    bool anyFailed = false;
    for (const auto& [path, report] : copiesAndReports) {
        if (!IsFile(path)) continue;
        try {
            return ReadCopy(path);
        } catch (const std::exception& failure) {
            UploadArchiveError(report + " | Exception " + failure.what());
            anyFailed = true;
        }
    }
    if (!anyFailed) return;
    mloadError = true;
    NetHost::Current().TrackEvent("ArchiveLoadFailure", {});
    UploadArchiveError("Archive OnLoad Error - read All File Failed" + found + " ");
}

void ArchiveBase::ReadCopy(const std::string& path) {
    if (fs::file_size(path) > kMaxFileBytes) throw std::length_error("the file is too large");
    const std::optional<std::string> text = ReadFile(path);
    if (!text) throw std::runtime_error("the file cannot be read");
    if (!Section::Read(Unwrap(*text), [this](Section& keys) { AllKeys(keys); })) {
        throw FormatError("the file holds no record");
    }
}
