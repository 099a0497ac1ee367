// An inspector of content for its authors: it lists what the game can name, shows what a prefab's clips hold, checks
// them as an editor would, and draws where a prefab's timelines move its nodes.

#include <iostream>

#include "content/art/Picture.h"
#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/clip/Pose.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/platform/Folders.h"
#include "framework/actions/WindowActions.h"
#include "framework/frames/timeline/TimelineVisualization.h"
#include "framework/inspect/ContentInspector.h"
#include "framework/windows/registration/WindowRegistry.h"

using namespace engine;

namespace {

/// A picture of this width takes 64 MB.
constexpr int kMostPixelsOrSamples = 4096;

constexpr char kUsage[] = R"(contrail-inspect windows
    The UI's layers, the windows that can be opened by name, and the engine's layers.
contrail-inspect clips PREFAB...
    Each frame-animation component with its clip's actions and sequences, and each clip of a play-action track.
contrail-inspect check [PREFAB...]
    What an editor would refuse in those prefabs, or in all of them, and in the UI's sequences of actions.
contrail-inspect path PREFAB [--clip CLIP [--node NODE]] [--draw Position|EulerAngle|Both] [--color Yellow|Red]
                 [--size PIXELS] [--samples COUNT] --out PICTURE.png     (2 to 4096 each)
    Where the prefab's timelines, or the clip played on its root or NODE, move and turn the nodes.
)";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

Handle<Node> Prefab(const std::string& path) {
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) std::cerr << "There is no prefab " << path << "\n";
    return prefab;
}

int Check(std::vector<std::string> prefabs, const WindowRegistry& registry) {
    const bool all = prefabs.empty();
    if (all) prefabs = Assets::List("");
    std::vector<std::string> found;
    for (const std::string& path : prefabs) {
        const Handle<Node> prefab = all ? Assets::LoadPrefab(path) : Prefab(path);
        if (!prefab && !all) return 1;
        if (!prefab) continue;
        for (std::string& finding : ContentInspector::CheckClipAnimations(*prefab, path)) found.push_back(finding);
    }
    NamedWindowAction::RefreshNameLists(registry);
    for (std::string& finding : ContentInspector::CheckGameActions()) found.push_back(finding);
    for (const std::string& finding : found) std::cout << finding << "\n";
    return found.empty() ? 0 : 1;
}

struct PathOptions {
    std::string prefab, clip, node, out;
    TimelineVisualization::DrawType draw = TimelineVisualization::DrawType::Both;
    TimelineVisualization::DrawColor color = TimelineVisualization::DrawColor::Yellow;
    int size = 640;
    int samples = 60;
};

std::optional<PathOptions> ReadPathOptions(const std::vector<std::string>& words) {
    PathOptions options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--")) {
            if (!options.prefab.empty()) return std::nullopt;
            options.prefab = word;
            continue;
        }
        if (i + 1 == words.size()) return std::nullopt;
        const std::string& value = words[++i];
        if (word == "--clip") {
            options.clip = value;
        } else if (word == "--node") {
            options.node = value;
        } else if (word == "--out") {
            options.out = value;
        } else if (word == "--draw") {
            const auto draw = ParseEnum<TimelineVisualization::DrawType>(value);
            if (!draw) return std::nullopt;
            options.draw = *draw;
        } else if (word == "--color") {
            const auto color = ParseEnum<TimelineVisualization::DrawColor>(value);
            if (!color) return std::nullopt;
            options.color = *color;
        } else if (word == "--size" || word == "--samples") {
            const std::optional<int> number = TryParse<int>(value);
            if (!number || *number < 2 || *number > kMostPixelsOrSamples) return std::nullopt;
            (word == "--size" ? options.size : options.samples) = *number;
        } else {
            return std::nullopt;
        }
    }
    if (options.prefab.empty() || options.out.empty() || (!options.node.empty() && options.clip.empty())) {
        return std::nullopt;
    }
    return options;
}

int DrawPaths(const PathOptions& options) {
    const Handle<Node> prefab = Prefab(options.prefab);
    if (!prefab) return 1;
    std::vector<TimelineVisualization::Path> paths;
    if (options.clip.empty()) {
        paths = TimelineVisualization::TraceTimelines(*prefab, options.draw, options.samples);
    } else {
        const auto clip = Assets::Load<AnimationClip>(options.clip);
        const Handle<Node> root = options.node.empty() ? prefab : FindAnimatedNode(*prefab, options.node);
        if (!clip || !root) {
            std::cerr << "There is no clip " << options.clip << " or no node " << options.node << "\n";
            return 1;
        }
        paths = TimelineVisualization::Trace(*root, clip, options.draw, options.samples);
    }
    if (paths.empty()) {
        std::cerr << "Nothing there moves or turns a node\n";
        return 1;
    }
    const XmlElement svg = TimelineVisualization::Draw(paths, options.draw, options.color, options.size);
    WriteFileAtomically(options.out, content::Picture::Render(svg, options.size, options.size).ToPng());
    for (const TimelineVisualization::Path& path : paths) {
        std::cout << path.node << ": " << path.samples.size() << " samples\n";
    }
    return 0;
}

int Run(const std::vector<std::string>& words) {
    if (words.empty()) return Usage();
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    WindowRegistry registry;
    registry.InitWhenEngineInitialize();
    if (command == "windows" && rest.empty()) {
        std::cout << ContentInspector::DescribeWindows(registry);
        return 0;
    }
    if (command == "clips" && !rest.empty()) {
        for (const std::string& path : rest) {
            const Handle<Node> prefab = Prefab(path);
            if (!prefab) return 1;
            const std::string text = ContentInspector::DescribeClipAnimations(*prefab);
            std::cout << path << "\n" << (text.empty() ? "  no frame clips\n" : text);
        }
        return 0;
    }
    if (command == "check") return Check(rest, registry);
    if (command == "path") {
        const std::optional<PathOptions> options = ReadPathOptions(rest);
        return options ? DrawPaths(*options) : Usage();
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    const Engine engine({.assetFolders = {BuiltInAssetFolder()}, .dataFolder = InstallFolder() / "inspect"});
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
