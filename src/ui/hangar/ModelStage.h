#pragma once

#include <string>

#include "framework/Prelude.h"

/// The hangar's model stages: the planes, wingmen and suit effects that windows show through the camera of the
/// model layer, which draws into the windows' model views.
namespace ModelStage {

/// The layer that the model camera shows and the main camera leaves out.
constexpr int kModelLayer = 31;

void SetLayerAll(Node& root, int layer = kModelLayer);

/// How far below its wing tip a contrail reaches on a stage, in world units. The model camera sees 0.9 units on each
/// side of the model's origin, and the lowest wing tip lies 0.25 below it: a longer trail would end in a hard edge at
/// the foot of the model's view instead of fading out.
constexpr float kContrailReach = 0.5f;

/// A copy of the prefab under the parent, at its origin, at scale 1 and turned so, on the model layer unless the
/// caller chooses its parts' layers itself. Its contrails are cut to what the stage shows.
Handle<Node> Place(const Node& prefab, Handle<Node> parent, Vec3 euler = Vec3(0.f), bool onModelLayer = true);

/// Shortens the contrails below the node, which a plane that holds its place carries down at their own speed, so that
/// each fades out within kContrailReach.
void FitContrails(Node& model);

/// The first descendant of that name, depth first.
Handle<Node> FindDeep(const Node& root, std::string_view name);

}  // namespace ModelStage
