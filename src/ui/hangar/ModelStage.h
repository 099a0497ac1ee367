#pragma once

#include <string>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"

/// The hangar's model stages: the planes, wingmen and suit effects that windows show through the camera of the
/// model layer, which draws into the windows' model views.
namespace ModelStage {

/// The layer that the model camera shows and the main camera leaves out.
constexpr int kModelLayer = 31;

void SetLayerAll(Node& root, int layer = kModelLayer);

/// Loads a prefab by its path and gives it, or null when it does not load. The owner's end stops the wait.
engine::Routine LoadPrefab(const Component& owner, std::string path, Handle<Node>& prefab);

/// A copy of the prefab under the parent, at its origin, at scale 1 and turned so, on the model layer unless the
/// caller chooses its parts' layers itself.
Handle<Node> Place(const Node& prefab, Handle<Node> parent, Vec3 euler = Vec3(0.f), bool onModelLayer = true);

/// The first descendant of that name, depth first.
Handle<Node> FindDeep(const Node& root, std::string_view name);

}  // namespace ModelStage
