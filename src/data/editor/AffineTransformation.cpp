#include "data/editor/AffineTransformation.h"

Vec3 AffineTransformation::GetPointOfAffine(Vec3 point) {
    // The columns are three corners of the screen (top left, top right, bottom left) and the z axis.
    static const Mat4 kMap = [] {
        const Mat4 world({-HalfWidth, Height, 0, 1}, {HalfWidth, Height, 0, 1}, {-HalfWidth, 0, 0, 1}, {0, 0, 1, 0});
        const Mat4 layout({360, 320, 0, 1}, {1080, 320, 0, 1}, {360, 1600, 0, 1}, {0, 0, 1, 0});
        return world * glm::inverse(layout);
    }();
    return Vec3(kMap * Vec4(point, 1.f));
}
