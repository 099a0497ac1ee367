/*
 * Sets up copies of model prefabs under a parent, with position and scale reset, and searches node
 * trees by name.
 */
#include "ui/hangar/ModelStage.h"

#include <algorithm>

#include "battle/player/model/Slipstream.h"
#include "engine/assets/Assets.h"
#include "engine/render/renderers/TrailRenderer.h"

namespace ModelStage {

void SetLayerAll(Node& root, int layer) {
    root.SetLayer(layer);
    for (const Handle<Node>& child : root.Children()) SetLayerAll(*child, layer);
}

Handle<Node> Place(const Node& prefab, Handle<Node> parent, Vec3 euler, bool onModelLayer) {
    const Handle<Node> copy = Instantiate(prefab, parent);
    copy->SetLocalPosition(Vec3(0.f));
    copy->SetLocalScale(Vec3(1.f));
    copy->SetLocalEuler(euler);
    if (onModelLayer) SetLayerAll(*copy);
    FitContrails(*copy);
    return copy;
}

void FitContrails(Node& model) {
    for (const auto& stream : model.GetComponentsInChildren<Slipstream>()) {
        const auto trail = stream->GetComponent<TrailRenderer>();
        if (!trail || stream->mSpeed_ <= 0.f) continue;
        // A trail is about speed times seconds long, so at speed 20 a reach of 10 would allow 0.5
        // seconds. Trails already shorter stay as they are, and a repeated call changes nothing.
        trail->seconds = std::min(trail->seconds, kContrailReach / stream->mSpeed_);
    }
}

// Searches depth first without testing the root: a match deep under the first child wins over a
// later direct child.
Handle<Node> FindDeep(const Node& root, std::string_view name) {
    for (const Handle<Node>& child : root.Children()) {
        if (child->Name() == name) return child;
        if (const Handle<Node> found = FindDeep(*child, name)) return found;
    }
    return {};
}

}  // namespace ModelStage
