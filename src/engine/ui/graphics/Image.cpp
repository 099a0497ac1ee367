/*
 * Measures a sprite and turns it into a mesh according to the image's type. BuildMesh sets up a
 * Picture with the rectangle, colour and texture part, and the Picture adds the quads or
 * triangles. Tiled and bordered sliced sprites use the full rectangle and return early; the rest
 * go through PictureRect, which may keep the sprite's proportions. Without a sprite the same path
 * draws plain colour, filled in part if the type says so.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Picture.h"

namespace engine {
namespace {

/// A sprite of the usual density is shown with a unit for each pixel.
float UnitsPerPixel(const Sprite& sprite) {
    // Twice the default density gives 0.5, so 64 pixels take 32 units.
    return Sprite::kDefaultPixelsPerUnit / sprite.pixelsPerUnit;
}

void AddFilled(UiMesh& mesh, const Picture& picture, FillMethod method, int origin, float amount, bool clockwise) {
    // Any origin but 0 puts the part against the far edge: an amount of 0.3 starts at 0.7. Radial
    // filling does not use this.
    const float start = origin == 0 ? 0.f : 1.f - amount;
    switch (method) {
        case FillMethod::eHorizontal:
            return picture.AddPart(mesh, {start, 0.f, amount, 1.f});
        case FillMethod::eVertical:
            return picture.AddPart(mesh, {0.f, start, 1.f, amount});
        case FillMethod::eRadial:
            // Origins 0 to 3 start at -90, 0, 90 and 180 degrees. An amount of 0.25 clockwise
            // sweeps -90 degrees.
            return picture.AddSector(mesh, 90.f * (origin % 4 - 1), (clockwise ? -360.f : 360.f) * amount);
    }
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Read first, because ChangeMesh replaces the sprite that it is worked out from.
    const Vec2 sizeBefore = NativeSize();
    if (ChangeMesh(mSprite_, std::move(sprite)) && NativeSize() != sizeBefore) MarkLayoutDirty();
}

void Image::SetNativeSize() {
    if (mSprite_) GetRect().SetSize(NativeSize());
}

SizeWish Image::Measure(UiAxis axis) {
    const Vec4 border = Border();
    const bool sliced = mType_ == ImageType::eSliced && border != Vec4(0.f);
    // Adding 2 to the axis pairs left with right and bottom with top: borders of 10 and 12 prefer
    // 22, leaving the middle no size.
    return {.preferred = sliced ? border[axis] + border[axis + 2] : NativeSize()[axis]};
}

Vec2 Image::NativeSize() const {
    return mSprite_ ? mSprite_->Size() * UnitsPerPixel(*mSprite_) : Vec2(0.f);
}

Vec4 Image::Border() const {
    return mSprite_ ? mSprite_->border * UnitsPerPixel(*mSprite_) * mDetailScale_ : Vec4(0.f);
}

Rect Image::PictureRect() const {
    const Rect rect = GetRect().LocalRect();
    const Vec2 native = NativeSize();
    // Without a sprite, or with an empty one, there are no proportions to keep and the division
    // below would be by zero.
    if (!mPreserveAspect_ || native.x <= 0.f || native.y <= 0.f) return rect;
    // The smaller ratio makes both sides fit: 100 by 50 in a 200 by 200 rectangle doubles to 200
    // by 100, centred.
    const Vec2 size = native * std::min(rect.width / native.x, rect.height / native.y);
    return Rect::FromCorners(rect.Center() - size / 2.f, rect.Center() + size / 2.f);
}

void Image::BuildMesh(UiMesh& mesh) {
    Picture picture{.rect = GetRect().LocalRect(), .color = GetColor()};
    if (picture.rect.width <= 0.f || picture.rect.height <= 0.f) return;
    if (mSprite_) {
        mesh.UseTexture(mSprite_->texture);
        picture.uv = mSprite_->Uv();
        if (mType_ == ImageType::eTiled) return picture.AddTiled(mesh, NativeSize() * mDetailScale_);
        if (mType_ == ImageType::eSliced && mSprite_->HasBorder()) {
            // The detail scale changes the border as drawn but not its share of the texture: 8 out
            // of 32 stays 0.25.
            return picture.AddSliced(mesh, Border(), mSprite_->border / Vec4(mSprite_->Size(), mSprite_->Size()));
        }
    }
    picture.rect = PictureRect();
    if (mType_ == ImageType::eFilled) {
        AddFilled(mesh, picture, mFillMethod_, mFillOrigin_, Clamp01(mFillAmount_), mFillClockwise_);
    } else {
        picture.AddWhole(mesh);
    }
}

void BuildPictureMeshesAhead(const Node& root) {
    // GetMesh builds only what is dirty, so calling this again costs little.
    for (const Handle<Image>& picture : root.GetComponentsInChildren<Image>(Search::eIncludeInactive)) {
        std::ignore = picture->GetMesh();
    }
}

}  // namespace engine

REGISTER_ENUM(engine::ImageType, eSimple, eSliced, eTiled, eFilled);
REGISTER_ENUM(engine::FillMethod, eHorizontal, eVertical, eRadial);
REGISTER_CLASS(engine::Image, Graphic, mSprite_, mType_, mPreserveAspect_, mDetailScale_, mFillMethod_, mFillOrigin_,
               mFillAmount_, mFillClockwise_);
