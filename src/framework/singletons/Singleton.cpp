/*
 * Searches the scenes for a component of the wanted class and otherwise makes one on a node that
 * outlives scene changes. The class is known here only through the function pointers in
 * SingletonKind.
 */
#include "framework/singletons/Singleton.h"

#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"

namespace {

void CollectActive(const SingletonKind& kind, const Node& node, std::vector<Component*>& found) {
    // An inactive node hides its whole subtree from the search.
    if (!node.IsActive()) return;
    for (Component* component : node.Components()) {
        if (kind.matches(*component)) found.push_back(component);
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) CollectActive(kind, *child, found);
}

}  // namespace

Component* SingletonKind::FindOrCreate() const {
    std::vector<Component*> found;
    for (const Handle<Node>& top : Scenes::Tops()) CollectActive(*this, *top, found);
    if (found.size() > 1) {
        Log::Error(
            "[Singleton] Something went really wrong - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
    }
    if (!found.empty()) return found.front();
    // Tested after the search, so an existing instance is still found during shutdown.
    if (Engine::Current().IsQuitting()) return nullptr;

    const Handle<Node> holder = Node::Create("(singleton) " + TypeName(type));
    holder->KeepAcrossScenes();
    return addTo(*holder);
}
