#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "framework/frames/ClipAnimationDataAsset.h"

/// A clip file with two textures of 64 x 64, the first of which has a suit.
///
/// Action 0 shows the frames 0, 1 and 2 for 3, 0 and 5 ticks, and action 1 shows frame 1 for 2. Frame 0 has four
/// sprites, on the textures 0, 0, 1 and 0; frame 1 has one; of frame 2's two, neither is whole.
inline std::string SampleClipBytes() {
    std::string file;
    const auto bytes = [&](std::initializer_list<int> values) { file.append(values.begin(), values.end()); };
    const auto shorts = [&](std::initializer_list<int> values) {
        for (const int value : values) bytes({value >> 8, value});
    };
    bytes({0, 2, 0, 1, 'a', 1, 0, 1, 's', 0, 1, 'b', 0});
    shorts({2});
    for (const int texture : {0, 1}) bytes({texture}), shorts({4, 8, 10, 20});
    shorts({1}), bytes({9}), shorts({9, 9, 1, 9, 9});
    shorts({3}), bytes({0, 0, 0, 0, 0, 0, 4, 1, 2}), shorts({0, 4, 5, 7});
    shorts({6});
    const auto sprite = [&](int flip, int module, int transform) {
        bytes({flip}), shorts({module, 100, 50, 0, 0, transform, 0});
    };
    sprite(1, 0, -1), sprite(4, 0, -1), sprite(0, 1, 0), sprite(0, 0, -1), sprite(0, 0, -1), sprite(0, 99, -1);
    shorts({2}), bytes({0, 0, 3, 1}), shorts({0, 3, 4});
    shorts({4});
    const auto sequence = [&](int ticks, int frame) {
        shorts({9, 9, 9, 9}), bytes({ticks}), shorts({frame, 9, 9, 9, 1, 9, 9, -1});
    };
    sequence(3, 0), sequence(0, 1), sequence(5, 2), sequence(2, 1);
    shorts({1, 0, 10, 20, 30, 60});
    shorts({1}), bytes({0, 0, 0, 0, 0});
    shorts({1, 90, 0, 150, 0, 100}), bytes({128, 255, 0, 0});
    return file;
}

inline std::shared_ptr<ClipAnimationDataAsset> SampleClip() {
    const auto material = [] {
        auto made = std::make_shared<Material>();
        made->texture = std::make_shared<Texture>(Bitmap(64, 64));
        return made;
    };
    auto asset = std::make_shared<ClipAnimationDataAsset>();
    asset->ClipAnimationBin_ = std::make_shared<BytesAsset>();
    asset->ClipAnimationBin_->bytes = SampleClipBytes();
    asset->DefaultScale_ = 1.f;
    asset->SourceMaterialList_ = {material(), material()};
    asset->SuitMaterialsDic_[0] = {material()};
    return asset;
}
