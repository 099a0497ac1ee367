#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/GlyphQuads.h"
#include "engine/text/Label.h"

namespace engine {

/// A text in its node's plane, with no canvas, such as a number that floats over a hit. It is aligned on the node's
/// origin, and its sizes are in the pixels of sprites.
class WorldText final : public Renderer, public Label {
public:
    Rect Box() const override { return {}; }
    void Draw(DrawList& list) override;

    Color GetColor() const { return mColor_; }
    void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(mColor_.WithAlpha(alpha)); }

private:
    friend Reflect<WorldText>;

    void OnLabelChanged(bool resized) override { mQuads_.reset(); }

    Color mColor_;
    std::optional<std::vector<GlyphQuad>> mQuads_;
};

}  // namespace engine
