// An inspector of content for its authors: it lists what the game can name, shows what a prefab's clips hold, checks
// them as an editor would, and draws where a prefab's timelines move its nodes.

#include <chrono>
#include <iostream>
#include <thread>

#include "content/art/Picture.h"
#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/clip/Pose.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/platform/Folders.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "framework/actions/WindowActions.h"
#include "framework/frames/ClipAnimation.h"
#include "framework/frames/ClipAnimationDataAsset.h"
#include "framework/frames/timeline/TimelineVisualization.h"
#include "framework/inspect/ContentInspector.h"
#include "framework/windows/registration/WindowRegistry.h"

using namespace engine;

namespace {

/// A picture of this width takes 64 MB.
constexpr int kMostPixelsOrSamples = 4096;

// Text for the user, kept by hand: the option names must match the parsers below, and "2 to 4096"
// must follow kMostPixelsOrSamples and the lower bound in ReadPathOptions.
constexpr char kUsage[] = R"(contrail-inspect windows
    The UI's layers, the windows that can be opened by name, and the engine's layers.
contrail-inspect clips PREFAB...
    Each frame-animation component with its clip's actions and sequences, and each clip of a play-action track.
contrail-inspect check [PREFAB...]
    What an editor would refuse in those prefabs, or in all of them, and in the UI's sequences of actions.
contrail-inspect frames PREFAB [--node NODE] --out SHEET.png
    Each sequence of each action of the first frame clip component of the prefab, or of NODE and below, as the game
    draws it: a row to an action, a column to a sequence.
contrail-inspect path PREFAB [--clip CLIP [--node NODE]] [--draw Position|EulerAngle|Both] [--color Yellow|Red]
                 [--size PIXELS] [--samples COUNT] --out PICTURE.png     (2 to 4096 each)
    Where the prefab's timelines, or the clip played on its root or NODE, move and turn the nodes.
)";

// The result is the exit status for a wrong command line, so callers can end with "return
// Usage()". Failures after a command has been understood return 1 instead.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

// Null when the prefab can't be loaded. The message is already printed by then, so callers only
// have to return 1.
Handle<Node> Prefab(const std::string& path) {
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) std::cerr << "There is no prefab " << path << "\n";
    return prefab;
}

// The list is taken by value because an empty one is filled here with every listed path. Findings
// are collected first and printed at the end, so a named prefab that is missing ends the check
// with 1 and none of them printed. The status is 0 only when there are no findings.
int Check(std::vector<std::string> prefabs, const WindowRegistry& registry) {
    const bool all = prefabs.empty();
    if (all) prefabs = Assets::List("");
    std::vector<std::string> found;
    for (const std::string& path : prefabs) {
        // A path that the user typed must load and is reported if it doesn't. In a sweep over
        // everything, a path that gives no prefab is passed over in silence.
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

// The initial values are what "path" uses when an option is left out. An empty string means that
// the word was not given.
struct PathOptions {
    std::string prefab, clip, node, out;
    TimelineVisualization::DrawType draw = TimelineVisualization::DrawType::Both;
    TimelineVisualization::DrawColor color = TimelineVisualization::DrawColor::Yellow;
    int size = 640;
    int samples = 60;
};

// Words may come in any order, and a repeated option keeps its last value, but a second prefab is
// refused. Any mistake gives nullopt, which Run turns into the usage text.
std::optional<PathOptions> ReadPathOptions(const std::vector<std::string>& words) {
    PathOptions options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--")) {
            if (!options.prefab.empty()) return std::nullopt;
            options.prefab = word;
            continue;
        }
        // Every option takes a value, so one that stands last is an error. This also keeps the ++i
        // below inside the list.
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
            // Both ends are allowed: 2 and 4096 pass, 1 and 4097 don't, nor does a word that is no
            // number.
            if (!number || *number < 2 || *number > kMostPixelsOrSamples) return std::nullopt;
            (word == "--size" ? options.size : options.samples) = *number;
        } else {
            return std::nullopt;
        }
    }
    // A node only says where a clip is played, so it is refused without one.
    if (options.prefab.empty() || options.out.empty() || (!options.node.empty() && options.clip.empty())) {
        return std::nullopt;
    }
    return options;
}

// The paths come either from the prefab's own timelines or from one clip given by name. Every
// failure returns before the write, so a picture already at that place is left as it was.
int DrawPaths(const PathOptions& options) {
    const Handle<Node> prefab = Prefab(options.prefab);
    if (!prefab) return 1;
    std::vector<TimelineVisualization::Path> paths;
    if (options.clip.empty()) {
        paths = TimelineVisualization::TraceTimelines(*prefab, options.draw, options.samples);
    } else {
        const auto clip = Assets::Load<AnimationClip>(options.clip);
        // Without a node name the clip is played on the prefab's root. A missing clip and a
        // missing node share the message below.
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

/// One frame of the game, and then the loads that it started, so that what is drawn next has its textures.
void StepAndSettle(Engine& engine) {
    // The step has to come first, since it starts the loads that the loop then waits for.
    engine.Step();
    while (BackgroundWork::AnyHeld()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// The corners of what the component draws, in world units; none while it draws nothing.
std::optional<std::pair<Vec2, Vec2>> DrawnArea(const ClipAnimation& animation) {
    const auto* renderer = animation.GetNode().FindComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return std::nullopt;
    // Starting with no area, not a zero one, keeps the world's origin out of the result. Points
    // (3, 1) and (1, 4) give first the corners (3, 1) and (3, 1), then (1, 1) and (3, 4).
    std::optional<std::pair<Vec2, Vec2>> area;
    const Mesh& mesh = *renderer->mesh;
    for (const Mesh::Triangles& run : mesh.subMeshes) {
        // Going through the indices leaves out vertices that no triangle uses. An index beyond the
        // vertices makes at() throw, which main reports.
        for (const uint32_t index : run) {
            const Vec2 point(animation.GetNode().ToWorld(mesh.vertices.at(index).position));
            area =
                area ? std::pair{glm::min(area->first, point), glm::max(area->second, point)} : std::pair{point, point};
        }
    }
    return area;
}

// The sequences are held twice: once to measure the area they cover together, once to capture
// them. One camera and one cell size then serve all the shots, so frames keep their places
// relative to each other across the sheet.
int DrawFrames(Engine& engine, const std::vector<std::string>& words) {
    std::string prefabPath, node, out;
    for (size_t i = 0; i < words.size(); ++i) {
        // An option without a value matches neither this branch nor the next and, as it starts
        // with "--", isn't taken for the prefab either, so it ends in the usage text.
        if (words[i] == "--node" && i + 1 < words.size()) {
            node = words[++i];
        } else if (words[i] == "--out" && i + 1 < words.size()) {
            out = words[++i];
        } else if (prefabPath.empty() && !words[i].starts_with("--")) {
            prefabPath = words[i];
        } else {
            return Usage();
        }
    }
    if (prefabPath.empty() || out.empty()) return Usage();
    const Handle<Node> prefab = Prefab(prefabPath);
    if (!prefab) return 1;
    // Nodes are switched on and the engine is stepped below, so this works on an instance and not
    // on the loaded prefab.
    const Handle<Node> copy = Instantiate(*prefab);
    const Handle<Node> root = node.empty() ? copy : FindAnimatedNode(*copy, node);
    const Handle<ClipAnimation> animation =
        root ? root->GetComponentInChildren<ClipAnimation>(Search::eIncludeInactive) : nullptr;
    if (!animation || !animation->ClipAnimationDataAsset_()) {
        std::cerr << "There is no frame clip component with a clip there\n";
        return 1;
    }
    // The search above also finds inactive components, so the node and all its ancestors are
    // switched on before the first step.
    for (Node* at = &animation->GetNode(); at; at = at->Parent().Get()) at->SetActive(true);

    // First where all the frames lie, then each of them through a camera that sees just that much.
    std::optional<std::pair<Vec2, Vec2>> area;
    ContentInspector::HoldEachSequence(*animation, [&](int, int) {
        StepAndSettle(engine);
        if (const auto drawn = DrawnArea(*animation)) {
            // The first sequence that draws sets the area and later ones can only widen it. One
            // that draws nothing leaves it alone.
            area = area ? std::pair{glm::min(area->first, drawn->first), glm::max(area->second, drawn->second)} : drawn;
        }
    });
    if (!area) {
        std::cerr << "The clip draws nothing\n";
        return 1;
    }
    const Handle<Camera> camera = Node::Create("InspectorCamera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->background = Color::Parse("#11162B");
    const Vec2 middle = (area->first + area->second) / 2.f;
    // A clip that is flat in one direction would give a half extent of zero, so a tiny one is the
    // least.
    const Vec2 half = glm::max((area->second - area->first) / 2.f, Vec2(1e-3f));
    camera->GetNode().SetPosition(Vec3(middle, -10.f));
    // A pixel of the clip to a pixel of the picture, unless the frames would not fit.
    const float pixel = animation->ClipAnimationDataAsset_()->DefaultScale_;
    // The size is half the visible height in world units. With half extents (8, 2) and an aspect
    // of 2 the height asks for 2.2 and the width for 4.4, so the width decides. The factor 1.1
    // leaves a margin. The last term is the size at which a clip pixel covers one screen pixel; as
    // the largest wins, frames may be shrunk but not enlarged.
    camera->size = std::max({half.y * 1.1f, half.x * 1.1f / camera->Aspect(), pixel * Screen::kHeight / 2.f});
    const Vec3 low = camera->WorldToScreen(Vec3(area->first, 0.f));
    const Vec3 high = camera->WorldToScreen(Vec3(area->second, 0.f));
    // The cut has a border of two pixels and is clamped to the screen, so that the copy below
    // reads inside the capture. If low.x is 100.7 and high.x is 180.2, left is 98 and width is 182
    // - 98 = 84.
    const int left = std::max(FloorToInt(low.x) - 2, 0), bottom = std::max(FloorToInt(low.y) - 2, 0);
    const int width = std::min(FloorToInt(high.x) + 2, Screen::kWidth) - left;
    const int height = std::min(FloorToInt(high.y) + 2, Screen::kHeight) - bottom;

    // The numbers come from HoldEachSequence and later give the cell's row and column.
    struct Shot {
        int action, sequence;
        Bitmap pixels;
    };
    std::vector<Shot> shots;
    ContentInspector::HoldEachSequence(*animation, [&](int action, int sequence) {
        StepAndSettle(engine);
        const Bitmap screen = CaptureScreen();
        Bitmap cell(width, height);
        // The picture's rows run from the top, the screen's from the bottom.
        const int top = Screen::kHeight - bottom - height;
        // On a screen 600 high, a bottom of 100 and a height of 200 give a top of 300, so rows 300
        // to 499 are copied.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) cell.At(x, y) = screen.At(left + x, top + y);
        }
        shots.push_back({action, sequence, std::move(cell)});
    });
    constexpr int kGap = 4;
    // The grid is sized by the highest numbers, not by the count of shots. Shots (0, 0), (0, 2)
    // and (1, 0) need three columns and two rows, and cells without a shot keep the background.
    int columns = 0, rows = 0;
    for (const Shot& shot : shots)
        columns = std::max(columns, shot.sequence + 1), rows = std::max(rows, shot.action + 1);
    // Each cell brings the gap before it, and one more closes the edge. Three columns of width 50
    // make 3 * 54 + 4 = 166 pixels, with the second starting at 58.
    Bitmap sheet(columns * (width + kGap) + kGap, rows * (height + kGap) + kGap, Pixel::Of(Color::Parse("#2A3150")));
    for (const Shot& shot : shots) {
        sheet.Paste(shot.pixels, kGap + shot.sequence * (width + kGap), kGap + shot.action * (height + kGap));
    }
    WriteFileAtomically(out, sheet.ToPng());
    // Rows are counted from 1 for the reader, actions from 0 as in the data. An action without
    // shots below the highest one still gets its line, with a count of 0.
    for (int action = 0; action < rows; ++action) {
        const auto count = std::ranges::count(shots, action, &Shot::action);
        std::cout << "row " << action + 1 << ": action " << action << ", " << count << " sequence"
                  << (count == 1 ? "" : "s") << "\n";
    }
    return 0;
}

int Run(Engine& engine, const std::vector<std::string>& words) {
    if (words.empty()) return Usage();
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // The registry is filled before the command is chosen, because both "windows" and "check" read
    // it.
    WindowRegistry registry;
    registry.InitWhenEngineInitialize();
    // Surplus words after "windows", like a missing prefab after "clips", fall through to the
    // usage text at the end.
    if (command == "windows" && rest.empty()) {
        std::cout << ContentInspector::DescribeWindows(registry);
        return 0;
    }
    if (command == "clips" && !rest.empty()) {
        for (const std::string& path : rest) {
            const Handle<Node> prefab = Prefab(path);
            // The first prefab that is missing ends the command, after those before it have been
            // printed.
            if (!prefab) return 1;
            const std::string text = ContentInspector::DescribeClipAnimations(*prefab);
            std::cout << path << "\n" << (text.empty() ? "  no frame clips\n" : text);
        }
        return 0;
    }
    if (command == "check") return Check(rest, registry);
    if (command == "frames") return DrawFrames(engine, rest);
    if (command == "path") {
        const std::optional<PathOptions> options = ReadPathOptions(rest);
        return options ? DrawPaths(*options) : Usage();
    }
    return Usage();
}

}  // namespace

// The engine is built outside the try block, so it outlives the command and also the handler. An
// exception from a command becomes a message and status 1, like the other failures.
int main(int argc, char** argv) {
    Engine engine({.assetFolders = {BuiltInAssetFolder()}, .dataFolder = InstallFolder() / "inspect"});
    try {
        return Run(engine, std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
