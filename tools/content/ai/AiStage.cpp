/*
 * Plans one job that compiles the ".ai" sources into a single XML asset, or no job if there are
 * none; one compiler reads them all, so a behaviour name used in two files is refused.
 */
#include <fmt/format.h>

#include "content/ai/AiCompiler.h"
#include "content/build/ContentBuild.h"
#include "data/table/GameDataBuffer.h"

namespace content {
namespace {

constexpr int kAiStageOrder = 15;

void Plan(ContentBuild& build) {
    const std::vector<fs::path> files = build.Sources("ai", ".ai");
    if (files.empty()) return;
    build.AddJob("ai", files, [files](Outputs& outputs) {
        AiCompiler compiler;
        for (const fs::path& file : files) compiler.Read(ContentBuild::Read(file), file.string());
        outputs.WriteAsset(fmt::format("{}.xml", GameDataBuffer::AIDataPath), compiler.ToXml());
    });
}

const Stage kStage("ai", kAiStageOrder, Plan);

}  // namespace
}  // namespace content
