#pragma once

#include <span>

#include "engine/text/Label.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// A text in its node's rectangle. Label has most of its interface.
///
/// Without outline and shadow, the mesh's triangle stream has six vertices for each character that is not a plain
/// space, in the order of the text and with tags left out, so vertex 6 * n is where the n-th such character stands.
class Text : public Graphic, public Label, public LayoutElement {
public:
    Rect Box() const override { return GetRect().LocalRect(); }
    SizeWish Measure(UiAxis axis) override;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    friend Reflect<Text>;

    void OnLabelChanged(bool resized) override;
};

/// For each text below the node, switched off or not: draws the glyphs of its own text and of these characters into
/// the atlas ahead of their first showing. For a prefab that is about to be copied.
void WarmGlyphsIn(const Node& root, std::string_view characters);
/// The same for the texts below each of the nodes, all placed on one page of the atlas, so that any of them shown
/// beside any other draws in one batch with it: for texts of which a busy moment shows many at once.
void WarmGlyphsTogether(std::span<const Handle<Node>> roots, std::string_view characters);

}  // namespace engine
