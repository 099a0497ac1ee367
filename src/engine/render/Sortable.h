#pragma once

#include <string>
#include <string_view>

#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"
#include "engine/render/SortingLayer.h"

namespace engine {

/// Something with a place in the drawing order: by sorting layer, then by order, then from far to near.
class Sortable : public Component {
public:
    const std::string& SortingLayerName() const { return mSortingLayer_.Name(); }
    int SortingLayerRank() const { return mSortingLayer_.Rank(); }
    void SetSortingLayer(std::string_view name) { mSortingLayer_ = SortingLayer(name); }
    int SortingOrder() const { return mSortingOrder_; }
    void SetSortingOrder(int order) { mSortingOrder_ = order; }
    /// Added to the distance, so a lower one is drawn later among things of one order.
    float SortingFudge() const { return mSortingFudge_; }
    void SetSortingFudge(float fudge) { mSortingFudge_ = fudge; }

protected:
    Sortable() = default;

private:
    friend Reflect<Sortable>;

    SortingLayer mSortingLayer_;
    int mSortingOrder_ = 0;
    float mSortingFudge_ = 0.f;
};

/// Draws all renderers on its node and below as one, so that the layers of two models never interleave.
class SortingGroup final : public Sortable {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
