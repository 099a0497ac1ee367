#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

class LoopMapDataAsset;

/// Fetches what a battle is made of: from the mounted bundles, or else from the built-in files. Whatever is missing
/// gives nothing, in silence.
class StageAssets {
public:
    /// By its path in the wave list, "Assets/Resources/<asset>.prefab", or by the asset's path alone.
    static Handle<Node> LoadWave(std::string_view path);
    /// A piece of a scroll map, or a world boss.
    static Handle<Node> LoadActivityObject(std::string_view path);
    /// The number is the one under which the stage's bundle lists the map.
    static std::shared_ptr<LoopMapDataAsset> LoadMap(int number, std::string_view path);
    static void UnloadMap(int number);
    /// Lets go of a map that is no longer shown: its pieces' templates, but those that the map shown now uses too, and
    /// with them, at the next release, the pictures that nothing else shows. A later load reads it afresh.
    static void ReleaseMap(const LoopMapDataAsset& gone, const LoopMapDataAsset* shown);
};
