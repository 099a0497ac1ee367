/*
 * Runs a small copying build again and again over the same folders and counts the jobs that really
 * ran, to pin down when a build may skip work.
 */
#include <doctest/doctest.h>

#include "content/build/ContentBuild.h"
#include "engine/core/base/Strings.h"
#include "support/TempFolder.h"

using namespace content;

TEST_CASE("a build redoes only what changed, retries what it refused, and removes what is gone") {
    const TempFolder sources, output;
    std::vector<std::string> refusals;
    const auto jobsRun = [&] {
        std::atomic<int> count = 0;
        ContentBuild build("copy", sources.Path(), output.Path());
        for (const fs::path& file : build.Sources("in")) {
            // The job takes its file by value, since the loop's variable is gone once the loop
            // moves on.
            build.AddJob(file.filename(), {file}, [&, file](Outputs& outputs) {
                // Counted before the refusal is thrown, so a refused job counts as run.
                ++count;
                if (ContentBuild::Read(file) == "bad") throw std::runtime_error("refused");
                outputs.WriteAsset(file.filename(), ContentBuild::Read(file));
            });
        }
        refusals = build.Finish();
        return count.load();
    };

    const fs::path a = sources.Write("in/a", "1");
    sources.Write("in/b", "2");
    CHECK(jobsRun() == 2);
    CHECK(jobsRun() == 0);
    fs::remove(output.Path() / "assets/b");
    // The source of b is unchanged, but its missing output is reason enough to run it again.
    CHECK(jobsRun() == 1);

    sources.Write("in/a", "bad");
    CHECK(jobsRun() == 1);
    CHECK(jobsRun() == 1);
    CHECK(refusals == std::vector<std::string>{"refused"});

    fs::remove(a);
    CHECK(jobsRun() == 0);
    CHECK_FALSE(fs::exists(output.Path() / "assets/a"));
}
