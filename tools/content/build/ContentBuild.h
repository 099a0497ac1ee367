#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace content {

namespace fs = std::filesystem;

/// Where one job puts what it makes. A file whose bytes are the same as before is left untouched.
class Outputs {
public:
    explicit Outputs(fs::path buildFolder) : mBuildFolder_(std::move(buildFolder)) {}

    /// A built-in asset file, by its name with extension.
    void WriteAsset(const fs::path& fileName, std::string_view bytes) { Write("assets" / fileName, bytes); }
    /// Any file below the build folder.
    void Write(const fs::path& relative, std::string_view bytes);

    const std::vector<std::string>& Written() const { return mWritten_; }

private:
    fs::path mBuildFolder_;
    std::vector<std::string> mWritten_;
};

/// One run of one stage. The stage declares its jobs; those whose inputs changed then run side by side, and the
/// outputs of jobs that are gone are removed. A job refuses bad content by throwing engine::ContentError.
class ContentBuild {
public:
    using Work = std::function<void(Outputs&)>;

    ContentBuild(std::string stage, fs::path sourceFolder, fs::path buildFolder);

    const fs::path& SourceFolder() const { return mSourceFolder_; }
    const fs::path& BuildFolder() const { return mBuildFolder_; }
    /// The files below a folder of the sources, sorted; with an extension, only those that have it.
    std::vector<fs::path> Sources(const fs::path& folder, std::string_view extension = {}) const;
    /// Throws when the file cannot be read.
    static std::string Read(const fs::path& file);

    /// The name must be unique within the stage and the same from run to run.
    void AddJob(std::string name, std::vector<fs::path> inputs, Work work);
    /// Runs what is due and returns the refusals.
    std::vector<std::string> Finish();

private:
    struct Job {
        std::string name;
        std::vector<fs::path> inputs;
        Work work;
    };
    struct Record {
        std::string fingerprint;
        std::vector<std::string> outputs;
    };
    using Records = std::map<std::string, Record>;

    fs::path RecordFile() const;
    Records LoadRecords() const;
    void SaveRecords(const Records& records) const;
    Record Run(const Job& job, const Records& before) const;
    void RemoveLeftovers(const Records& before, const Records& after) const;

    std::string mStage_;
    fs::path mSourceFolder_;
    fs::path mBuildFolder_;
    std::vector<Job> mJobs_;
};

/// A kind of content. Define one at namespace scope in its own source file; stages run in rising `order`.
class Stage {
public:
    using Planner = void (*)(ContentBuild&);

    Stage(const char* name, int order, Planner plan);
    static std::vector<Stage> All();

    const char* name;
    int order;
    Planner plan;
};

}  // namespace content
