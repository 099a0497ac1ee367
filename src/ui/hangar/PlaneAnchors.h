#pragma once

#include "framework/Prelude.h"

namespace engine {
class Animator;
}
class PlayerPlaneInfo;

/// The menu scene's three plane anchors, which the windows that show a plane's model borrow: the equipment page's,
/// the selection window's, and the show anchor of the window on top. Any of them may be missing.
struct PlaneAnchors {
    /// Finds them, moves the first two to their parents' origin and shows the third.
    void Take();
    /// Puts the equipment page's back, the selection window's where the show anchor is, and hides the show anchor.
    void GiveBack();
    void ClearShow();

    /// A copy of a plane's model under the anchor as the hangar shows it: at its origin, at its own size, turned to
    /// the model camera, with its parts' layers left as they are.
    static Handle<Node> PlaceModel(const Node& prefab, Handle<Node> anchor);
    /// Puts the parts that the model's plane info lists on the model layer, or the whole model when it has none.
    /// The plane info, if there is one.
    static Handle<PlayerPlaneInfo> PutOnModelLayer(Node& model);
    /// The show on the animator's first layer, with its idle on the second, which alone counts.
    static void PlayShow(const Handle<engine::Animator>& animator);

    Handle<Node> equip;
    Handle<Node> select;
    Handle<Node> show;
    Vec3 equipPosition{};
};
