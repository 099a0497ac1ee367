/*
 * Checks a tab-separated list of references against the texts, AI behaviours, sprites and asset
 * files that exist. The file names and behaviour names are gathered once, then each line goes to
 * one lookup chosen by its type. Missing texts and behaviours are logged one by one, while missing
 * sprites and assets are collected into a second list. If the input cannot be read, the check
 * stops before that second list is touched.
 */
#include "TableReferences.h"

#include "data/table/GameDataBuffer.h"
#include "data/table/GameDataContainer.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/platform/Folders.h"
#include "engine/render/assets/Sprite.h"
#include "framework/localization/Localizer.h"

using namespace engine;

namespace {

/// The built-in files of every kind, without their extensions.
std::set<std::string> AssetPaths() {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuiltInAssetFolder())) {
        if (!entry.is_regular_file()) continue;
        // Keys are relative to the asset folder, with forward slashes and without the last
        // extension: "ui/icon.png" becomes "ui/icon".
        paths.insert(entry.path().lexically_relative(BuiltInAssetFolder()).replace_extension().generic_string());
    }
    return paths;
}

}  // namespace

void CheckTableReferences(const std::filesystem::path& generatedFolder) {
    const std::set<std::string> assets = AssetPaths();
    // Without the AI table the list of names is empty, so any "ai" reference is then reported.
    const auto aiTable = Assets::Load<AiNameSource>(GameDataBuffer::AIDataPath);
    const std::vector<std::string> behaviours = aiTable ? aiTable->BehaviourNames() : std::vector<std::string>();
    std::vector<std::string> missing;
    const std::filesystem::path references = generatedFolder / "table-references.txt";
    const std::optional<std::string> lines = ReadFile(references);
    if (!lines) {
        Log::Error("{} cannot be read", references.string());
        return;
    }
    for (const std::string& line : SplitWords(*lines, "\n")) {
        const std::vector<std::string> fields = Split(line, '\t');
        const std::string &type = fields.at(0), &key = fields.at(1), &where = fields.at(2);
        if (type == "text") {
            if (!Localizer::Get(key, false)) Log::Error("{}: there is no text {}", where, key);
        } else if (type == "ai") {
            if (std::ranges::count(behaviours, key) == 0) Log::Error("{}: there is no behaviour {}", where, key);
        } else if (type == "sprite" ? !Assets::Load<Sprite>(key) : !assets.contains(key)) {
            // The whole line is kept, so the second list has the format of the first.
            missing.push_back(line);
        }
    }
    const std::filesystem::path list = generatedFolder / "table-references-missing.txt";
    // Written even when nothing is missing, which replaces the list of an earlier run.
    WriteFileAtomically(list, Join(missing, "\n"));
    if (!missing.empty()) Log::Warning("The tables name {} missing assets: see {}", missing.size(), list.string());
}
