#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

class Sprite;

enum class ImageType { eSimple, eSliced, eTiled, eFilled };
enum class FillMethod { eHorizontal, eVertical, eRadial };

/// Shows a sprite in its rectangle, or plain colour without one.
class Image : public Graphic, public LayoutElement {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Sliced at first, which for a sprite without a border is the same as simple.
    ImageType Type() const { return mType_; }
    void SetType(ImageType type) { ChangeMesh(mType_, type); }
    /// For a picture that is not sliced or tiled.
    void SetPreserveAspect(bool preserve) { ChangeMesh(mPreserveAspect_, preserve); }
    bool PreservesAspect() const { return mPreserveAspect_; }

    float FillAmount() const { return mFillAmount_; }
    void SetFillAmount(float amount) { ChangeMesh(mFillAmount_, Clamp01(amount)); }
    void SetFillMethod(FillMethod method) { ChangeMesh(mFillMethod_, method); }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    void SetFillOrigin(int origin) { ChangeMesh(mFillOrigin_, origin); }
    void SetFillClockwise(bool clockwise) { ChangeMesh(mFillClockwise_, clockwise); }

    /// Makes the rectangle as large as the sprite was drawn.
    void SetNativeSize();

    SizeWish Measure(UiAxis axis) override;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    friend Reflect<Image>;

    Vec2 NativeSize() const;
    /// Left, bottom, right and top, in the rectangle's units.
    Vec4 Border() const;
    Rect PictureRect() const;

    std::shared_ptr<Sprite> mSprite_;
    ImageType mType_ = ImageType::eSliced;
    bool mPreserveAspect_ = false;
    /// Draws the border of a sliced picture, or the tiles of a tiled one, larger or smaller.
    float mDetailScale_ = 1.f;
    FillMethod mFillMethod_ = FillMethod::eHorizontal;
    int mFillOrigin_ = 0;
    float mFillAmount_ = 1.f;
    bool mFillClockwise_ = true;
};

/// Builds the meshes of the pictures in the tree, shown or not, so that the frame that first shows them builds none: a
/// picture keeps its mesh while what shapes it stays the same. Not a text's: its letters would go onto the atlas long
/// before they are needed, if ever.
void BuildPictureMeshesAhead(const Node& root);

}  // namespace engine
