/*
 * Runs the content stages one after another over a source and a build folder, and prints their
 * refusals to stderr. The first stage with a refusal ends the run with a failure, so later stages
 * do not work on incomplete output.
 */
#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "content/build/ContentBuild.h"

namespace {

// An exception while planning or finishing becomes a single refusal, so main handles both kinds of
// failure alike.
std::vector<std::string> RunStage(const content::Stage& stage, const char* sourceFolder, const char* buildFolder) {
    try {
        content::ContentBuild build(stage.name, sourceFolder, buildFolder);
        stage.plan(build);
        return build.Finish();
    } catch (const std::exception& error) {
        return {error.what()};
    }
}

}  // namespace

/// The font configuration that the SVG renderer loads keeps its cache until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak sanitizer looks for this name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "Usage: contrail-content SOURCE_FOLDER BUILD_FOLDER [STAGE...]\n");
        return EXIT_FAILURE;
    }
    const std::vector<std::string_view> chosen(argv + 3, argv + argc);
    for (const content::Stage& stage : content::Stage::All()) {
        // With no stage named, chosen is empty and nothing is skipped.
        if (!chosen.empty() && std::ranges::find(chosen, stage.name) == chosen.end()) continue;
        const std::vector<std::string> refusals = RunStage(stage, argv[1], argv[2]);
        for (const std::string& refusal : refusals) fmt::print(stderr, "{}\n", refusal);
        if (!refusals.empty()) return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
