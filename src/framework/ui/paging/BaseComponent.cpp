/*
 * Hangs a widget's node in the tree below a shared root, which is looked up by name and made with
 * a canvas when it is not found.
 */
#include "framework/ui/paging/BaseComponent.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/Canvas.h"

namespace {

constexpr char kRootName[] = "VelkUI";
constexpr int kUiLayer = 5;

Handle<Node> FindOrMakeRoot() {
    if (const Handle<Node> root = Scenes::Find(kRootName)) return root;
    const Handle<Node> root = Node::Create(kRootName);
    root->SetLayer(kUiLayer);
    root->AddComponent<Canvas>();
    return root;
}

bool IsUnderRoot(Handle<Node> node) {
    // A null node above the top of the tree ends the climb with false.
    return node && (node->Name() == kRootName || IsUnderRoot(node->Parent()));
}

}  // namespace

void BaseComponent::AddTo(Handle<Node> go) {
    if (!go) {
        go = FindOrMakeRoot();
    } else if (!IsUnderRoot(go)) {
        const Handle<Node> root = FindOrMakeRoot();
        // The root goes in between, so the former parent of `go` stays above it.
        if (go->Parent()) root->SetParent(go->Parent());
        go->SetParent(root, Keep::eLocal);
    }
    GetNode().SetParent(go, Keep::eLocal);
}

REGISTER_CLASS(BaseComponent, Component);
