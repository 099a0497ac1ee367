#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip/AnimationClip.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// Mixes clips and writes the result to a tree of nodes. For each layer, Add its clips and call EndLayer; then Apply.
/// A clip finds its nodes when it is first added, and follows them wherever they are moved. What a property held then
/// is its value at rest.
class Pose {
public:
    /// What happens to a property when no clip animates it any more.
    enum class Afterwards { eRest, eHold };

    /// A node that is missing is passed over. The weights of one layer add up to at most 1.
    void Add(Node& root, const std::shared_ptr<AnimationClip>& clip, float localTime, float weight);
    /// Lays what was added over the layers before it.
    void EndLayer();
    void Apply(Afterwards afterwards = Afterwards::eRest);

private:
    struct Slot {
        Handle<Node> node;
        const ClipProperty* property;
        ClipValue rest;
        ClipValue value;
        Vec4 layerSum{0.f};
        float layerWeight = 0.f;
        bool animated = false;
        bool wasAnimated = false;
    };
    struct Link {
        const ClipChannel* channel;
        size_t slot;
    };

    const std::vector<Link>& LinksOf(Node& root, const std::shared_ptr<AnimationClip>& clip);
    size_t SlotFor(Node& node, const ClipProperty& property);

    std::vector<Slot> mSlots_;
    std::unordered_map<std::shared_ptr<AnimationClip>, std::vector<Link>> mLinks_;
};

/// The node that a track names: the root for no name, else by its path, else by its name anywhere below.
Handle<Node> FindAnimatedNode(Node& root, std::string_view path);

}  // namespace engine
