/*
 * Runs the jobs of a stage on several threads and skips those that are up to date. All jobs have
 * to be added before Finish, which compares them with the records of the previous run. A job is
 * skipped when its fingerprint matches and its outputs still exist; otherwise its work runs and
 * notes what it writes through Outputs. The new records then decide which old files are removed,
 * and are saved for the next run.
 */
#include "content/build/ContentBuild.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/base/Files.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

std::vector<Stage>& Stages() {
    // Stages register from other source files while statics are being initialised, in no fixed
    // order. A static inside the function exists from the first call on, whichever file comes
    // first.
    static std::vector<Stage> stages;
    return stages;
}

size_t HashOfFile(const fs::path& file) {
    // Hashes the optional, so an unreadable file has a hash too instead of stopping the build
    // here.
    return std::hash<std::optional<std::string>>()(engine::ReadFile(file));
}

/// The compiler itself is an input of every job.
std::string Fingerprint(const std::vector<fs::path>& inputs) {
    static const size_t compilerHash = HashOfFile("/proc/self/exe");
    std::string all = std::to_string(compilerHash);
    // The paths count as well, so renaming or reordering inputs makes the job run again.
    for (const fs::path& input : inputs) all += fmt::format(" {} {}", input.string(), HashOfFile(input));
    return std::to_string(std::hash<std::string>()(all));
}

}  // namespace

Stage::Stage(const char* name, int order, Planner plan) : name(name), order(order), plan(plan) {
    Stages().push_back(*this);
}

std::vector<Stage> Stage::All() {
    std::vector<Stage> stages = Stages();
    std::ranges::stable_sort(stages, {}, &Stage::order);
    return stages;
}

void Outputs::Write(const fs::path& relative, std::string_view bytes) {
    // Noted even when the file turns out to be unchanged; otherwise RemoveLeftovers would delete
    // it.
    mWritten_.push_back(relative.string());
    const fs::path file = mBuildFolder_ / relative;
    // A missing file equals no bytes at all, not even empty ones, so an empty output is still
    // created.
    if (engine::ReadFile(file) == bytes) return;
    fs::create_directories(file.parent_path());
    // The flush brings out write errors while the stream can still be tested.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

ContentBuild::ContentBuild(std::string stage, fs::path sourceFolder, fs::path buildFolder)
    : mStage_(std::move(stage)), mSourceFolder_(std::move(sourceFolder)), mBuildFolder_(std::move(buildFolder)) {}

std::vector<fs::path> ContentBuild::Sources(const fs::path& folder, std::string_view extension) const {
    std::vector<fs::path> files;
    std::error_code missing;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(mSourceFolder_ / folder, missing)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) files.push_back(entry.path());
    }
    // Directories are listed in no fixed order, and the order of inputs is part of a fingerprint.
    std::ranges::sort(files);
    return files;
}

std::string ContentBuild::Read(const fs::path& file) {
    std::optional<std::string> bytes = engine::ReadFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return std::move(*bytes);
}

void ContentBuild::AddJob(std::string name, std::vector<fs::path> inputs, Work work) {
    mJobs_.push_back({std::move(name), std::move(inputs), std::move(work)});
}

std::vector<std::string> ContentBuild::Finish() {
    const Records before = LoadRecords();
    Records after;
    std::vector<std::string> refusals;
    std::mutex mutex;
    std::atomic<size_t> nextJob = 0;

    const auto work = [&] {
        // The atomic counter hands each index to just one thread.
        for (size_t index; (index = nextJob++) < mJobs_.size();) {
            const Job& job = mJobs_[index];
            try {
                Record record = Run(job, before);
                // Locked only after the job has run, so that jobs overlap. Work functions must
                // therefore cope with running at the same time as others.
                const std::lock_guard lock(mutex);
                if (!after.emplace(job.name, std::move(record)).second) refusals.push_back(job.name + " is made twice");
            } catch (const std::exception& error) {
                const std::lock_guard lock(mutex);
                refusals.emplace_back(error.what());
                // Its old outputs stay on record, without a fingerprint, so that it runs again.
                if (before.contains(job.name)) after[job.name].outputs = before.at(job.name).outputs;
            }
        }
    };
    {
        // The threads are joined at the end of this block, so the results below are complete and
        // need no lock. The number of cores may be reported as 0, hence the minimum of one.
        std::vector<std::jthread> workers(std::max(std::thread::hardware_concurrency(), 1u));
        for (std::jthread& worker : workers) worker = std::jthread(work);
    }

    // Done before saving: if the run stops in between, the old records still list the leftovers
    // for the next run.
    RemoveLeftovers(before, after);
    SaveRecords(after);
    // Jobs finish in varying order; sorting keeps the messages in the same order from run to run.
    std::ranges::sort(refusals);
    return refusals;
}

ContentBuild::Record ContentBuild::Run(const Job& job, const Records& before) const {
    // Taken before the work starts, so an input edited after this point makes the job run again
    // next time.
    const std::string fingerprint = Fingerprint(job.inputs);
    const auto exists = [&](const std::string& output) { return fs::exists(mBuildFolder_ / output); };
    const auto last = before.find(job.name);
    if (last != before.end() && last->second.fingerprint == fingerprint &&
        std::ranges::all_of(last->second.outputs, exists)) {
        return last->second;
    }
    Outputs outputs(mBuildFolder_);
    job.work(outputs);
    return {fingerprint, outputs.Written()};
}

void ContentBuild::RemoveLeftovers(const Records& before, const Records& after) const {
    // Gathered over all jobs, so a file that has moved from one job to another is kept.
    std::set<std::string> wanted;
    for (const auto& [job, record] : after) wanted.insert(record.outputs.begin(), record.outputs.end());
    for (const auto& [job, record] : before) {
        for (const std::string& output : record.outputs) {
            if (!wanted.contains(output)) fs::remove(mBuildFolder_ / output);
        }
    }
}

fs::path ContentBuild::RecordFile() const {
    // Each stage has its own file, so it compares only with its own earlier outputs.
    return mBuildFolder_ / "content" / (mStage_ + ".jobs");
}

// A line for each job: its name, its fingerprint and its outputs, apart by tabs.
ContentBuild::Records ContentBuild::LoadRecords() const {
    Records records;
    // Without a record file there are no records, and every job runs.
    for (const std::string& line : engine::SplitWords(engine::ReadFile(RecordFile()).value_or(""), "\n")) {
        const std::vector<std::string> cells = engine::Split(line, '\t');
        if (cells.size() >= 2) records[cells[0]] = {cells[1], {cells.begin() + 2, cells.end()}};
    }
    return records;
}

void ContentBuild::SaveRecords(const Records& records) const {
    std::string text;
    for (const auto& [job, record] : records) {
        // Names and paths must not contain tabs or line breaks, which separate the cells and
        // lines.
        text += job + '\t' + record.fingerprint;
        for (const std::string& output : record.outputs) text += '\t' + output;
        text += '\n';
    }
    // Write puts the build folder in front again, so the path is made relative first.
    Outputs(mBuildFolder_).Write(RecordFile().lexically_relative(mBuildFolder_), text);
}

}  // namespace content
