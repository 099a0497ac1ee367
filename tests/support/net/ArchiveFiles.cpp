/*
 * Gives tests direct access to the archive folder and to the error reports about it. Reading and
 * writing both call `FileWriter::FinishRunning` first, so that a write still under way is neither
 * missed nor lands on top of the test's bytes.
 */
#include "support/net/ArchiveFiles.h"

#include "engine/core/base/Files.h"
#include "engine/core/runtime/FileWriter.h"
#include "net/wire/Base64.h"
#include "save/files/ArchiveBase.h"
#include "save/files/ArchiveErrors.h"
#include "support/Checked.h"

std::string ArchiveFile(const std::string& name) {
    FileWriter::FinishRunning();
    return ReadFile(ArchiveBase::ArchivePath() + name).value_or("");
}

std::string ArchiveJson(const std::string& name) {
    constexpr std::string_view kPrefix = "aB19/";
    const std::string text = ArchiveFile(name);
    // A missing file reads as empty text and so ends here too.
    if (!text.starts_with(kPrefix)) return "";
    return Checked(wire::FromBase64(text.substr(kPrefix.size())), "the archive " + name + " is not in Base64");
}

void PutArchiveFile(const std::string& name, std::string_view bytes) {
    FileWriter::FinishRunning();
    WriteFileAtomically(ArchiveBase::ArchivePath() + name, bytes);
}

ArchiveReports::ArchiveReports() {
    // The callback shares ownership of the list, so a report that comes after this object is gone
    // still has somewhere to go.
    OnArchiveError().Add([reports = mReports_](const std::string& report) {
        reports->push_back(report.substr(0, report.find(" | Exception ")));
    });
}

std::vector<std::string> ArchiveReports::Take() {
    return std::exchange(*mReports_, {});
}
