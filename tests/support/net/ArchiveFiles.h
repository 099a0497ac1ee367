#pragma once

#include <memory>
#include <string>
#include <vector>

/// The bytes of a file in the archives' folder; empty if there is none.
std::string ArchiveFile(const std::string& name);
/// The JSON in such a file.
std::string ArchiveJson(const std::string& name);
void PutArchiveFile(const std::string& name, std::string_view bytes);

/// Collects the archives' error reports from now on.
class ArchiveReports {
public:
    ArchiveReports();

    /// Those since the last call, each without the failure's own text.
    std::vector<std::string> Take();

private:
    std::shared_ptr<std::vector<std::string>> mReports_ = std::make_shared<std::vector<std::string>>();
};
