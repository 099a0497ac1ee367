/*
 * Passes load requests on to SceneChanger, and searches the trees under World's scene root and
 * kept root, in that order.
 */
#include "engine/core/scene/Scenes.h"

#include "engine/core/scene/SceneChanger.h"
#include "engine/core/scene/World.h"

namespace engine {
namespace {

template <class Visit>
void VisitActive(const Node& parent, Visit& visit) {
    for (Node* child = parent.FirstChild(); child; child = child->NextSibling()) {
        // A node is active only if its ancestors are, so the whole branch can be skipped.
        if (!child->IsActive()) continue;
        visit(*child);
        VisitActive(*child, visit);
    }
}

template <class Visit>
void VisitAllActive(Visit visit) {
    VisitActive(Use<World>().SceneRoot(), visit);
    VisitActive(Use<World>().KeptRoot(), visit);
}

}  // namespace

void Scenes::Load(std::string name) {
    // Starting at kReady skips the progress steps, so the next Advance can make the change.
    Use<SceneChanger>().Request(std::move(name), SceneLoad::kReady);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name) {
    return Use<SceneChanger>().Request(std::move(name), 0.f);
}

const std::string& Scenes::CurrentName() {
    return Use<SceneChanger>().currentName;
}

Event<const std::string&, const std::string&>& Scenes::OnChanged() {
    return Use<SceneChanger>().onChanged;
}

std::vector<Handle<Node>> Scenes::Tops() {
    std::vector<Handle<Node>> tops = Use<World>().SceneRoot().Children();
    const std::vector<Handle<Node>> kept = Use<World>().KeptRoot().Children();
    tops.insert(tops.end(), kept.begin(), kept.end());
    return tops;
}

Handle<Node> Scenes::Find(std::string_view path) {
    const size_t slash = path.find('/');
    Handle<Node> found;
    // The walk cannot stop early, so later nodes return at once after a hit. If the rest of the
    // path fails under one match, the next node of that name is tried.
    VisitAllActive([&](Node& node) {
        if (found || node.Name() != path.substr(0, slash)) return;
        // "A/B/C" looks for an active A, then follows "B/C" from it; a plain "A" follows ".",
        // which is the node itself.
        found = node.Find(slash == std::string_view::npos ? "." : path.substr(slash + 1));
    });
    return found;
}

std::vector<Handle<Node>> Scenes::FindAllWithTag(std::string_view tag) {
    std::vector<Handle<Node>> found;
    VisitAllActive([&](Node& node) {
        if (node.Tag() == tag) found.emplace_back(node);
    });
    return found;
}

}  // namespace engine
