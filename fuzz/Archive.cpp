// A player's archive as the game finds it on disk, in any of its copies and forms: it is read into the game without
// fault, and what the game then writes reads back as the same record.

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

#include "engine/core/base/Files.h"
#include "fuzz/Fuzz.h"
#include "game/Facets.h"
#include "net/wire/Base64.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/files/UserArchiveData.h"
#include "save/files/UuidArchiveData.h"
#include "support/TestEngine.h"
#include "support/game/RecordingHost.h"

namespace {

constexpr const char* kName = "0f4c2a10-fuzz";

struct Rig {
    static Rig& Get() {
        static Rig rig;
        return rig;
    }

    TestEngine engine;
    RecordingHost& host = RecordingHost::Installed();
};

/// The forms in which archives have been written: the current one, an older prefix, and plain JSON.
std::string Wrapped(uint8_t form, const std::string& text) {
    switch (form % 4) {
        case 0:
            return "aB19/" + wire::ToBase64(text);
        case 1:
            return "1234" + wire::ToBase64(text);
        case 2:
            return "\xEF\xBB\xBF" + text;
        default:
            return text;
    }
}

void RemoveCopies() {
    std::error_code ignored;
    std::filesystem::remove_all(ArchiveBase::ArchivePath(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Rig& rig = Rig::Get();
    FuzzedDataProvider input(data, size);
    const uint8_t form = input.ConsumeIntegral<uint8_t>();
    const char* copy = std::array{"", "bak", "temp"}[input.ConsumeIntegralInRange(0, 2)];
    const std::string text = Wrapped(form, input.ConsumeRemainingBytesAsString());

    RemoveCopies();
    engine::WriteFileAtomically(ArchiveBase::GenSavePath(kName) + copy, text);
    PlayerArchive& archives = Manager<PlayerArchive>();
    archives.LoadOrCreateArchieve(kName);
    UserArchiveData(kName).Load();
    UuidArchiveData(kName).Load();

    if (archives.ArchiveIsLoad() && !archives.mArchiveData_->IsLoadError()) {
        archives.SaveArchiveData();
        const std::string written = archives.mArchiveData_->ToString();
        ArchiveData again(kName);
        again.Load();
        if (again.IsLoadError() || again.ToString() != written) Fail("the archive reads back otherwise");
    }
    archives.mArchiveData_.reset();
    rig.host.events.clear();
    rig.host.tracked.clear();
    rig.host.openedArchives.clear();
    return 0;
}

std::vector<std::string> Seeds() {
    Rig::Get();
    RemoveCopies();
    PlayerArchive& archives = Manager<PlayerArchive>();
    archives.LoadOrCreateArchieve(kName);
    archives.mArchiveData_->_mGold_ = 1234;
    archives.mArchiveData_->_mDiamond_ = 56;
    archives.SaveArchiveData();
    const std::string fresh = archives.mArchiveData_->ToString();
    archives.mArchiveData_.reset();
    // The last byte chooses plain JSON, the one before it the main copy.
    const std::string plainInMain("\0\3", 2);
    return {fresh + plainInMain, R"({"newFlag":"saved","version":2,"_mGold_":"12"})" + plainInMain};
}
