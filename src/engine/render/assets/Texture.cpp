/*
 * Makes textures whose size is known at once but whose pixels are decoded on first use. The size
 * comes from the PNG header, while the compressed bytes, or a function that reads them, wait until
 * Pixels() turns them into a bitmap. Write() changes that bitmap and widens a range of changed
 * rows. A key with a colon and a valid size leads to a render target in a shared map, other keys
 * to the asset cache.
 */
#include "engine/render/assets/Texture.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/FileStart.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/System.h"

namespace engine {
namespace {

constexpr int kMaxSide = 8192;
constexpr size_t kPngWidthAt = 16;
constexpr size_t kPngHeightAt = 20;
static_assert(Texture::kHeadBytes == kPngHeightAt + 4);

bool IsValidSide(int64_t side) {
    return side > 0 && side <= kMaxSide;
}

// The most significant byte comes first: 0, 0, 2, 0 give 512. Summing in 64 bits keeps huge sizes
// positive, so that the range check refuses them.
int ReadPngSide(std::string_view png, size_t at) {
    int64_t side = 0;
    for (const char byte : png.substr(at, 4)) side = side << 8 | static_cast<uint8_t>(byte);
    if (!IsValidSide(side)) throw FormatError("the picture's size is out of range");
    return static_cast<int>(side);
}

/// Lets the asset cache load the file itself, since Texture is found by key.
struct PictureFile final : Asset {
    static std::shared_ptr<Asset> DecodeStart(FileStart file) {
        auto picture = std::make_shared<PictureFile>();
        picture->texture = Texture::DecodeStart(std::move(file));
        return picture;
    }

    std::shared_ptr<Texture> texture;
};

PerRun<std::map<std::string, std::shared_ptr<RenderTarget>, std::less<>>> sNamedTargets;

}  // namespace

Texture::Texture(Bitmap pixels) : Texture(pixels.width, pixels.height) {
    mPixels_ = std::move(pixels);
}

Texture::Texture(int width, int height) : mWidth_(width), mHeight_(height) {
    if (!IsValidSide(width) || !IsValidSide(height)) throw std::invalid_argument("a texture's size is out of range");
}

std::shared_ptr<Texture> Texture::Decode(AssetFile file) {
    if (!file.bytes.starts_with("\x89PNG") || file.bytes.size() < kPngHeightAt + 4)
        throw FormatError("not a PNG picture");
    std::shared_ptr<Texture> texture(
        new Texture(ReadPngSide(file.bytes, kPngWidthAt), ReadPngSide(file.bytes, kPngHeightAt)));
    texture->mPng_ = std::move(file.bytes);
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeStart(FileStart file) {
    std::shared_ptr<Texture> texture = Decode({std::move(file.name), std::move(file.head)});
    // With a reader, the head has served its purpose and is dropped. Without one, the head is kept
    // as the whole picture.
    if (file.readWhole) {
        texture->mPng_.clear();
        texture->mReadPng_ = std::move(file.readWhole);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FindByKey(std::string_view key) {
    if (auto target = RenderTarget::FindByKey(key)) return target;
    const auto picture =
        std::dynamic_pointer_cast<PictureFile>(LoadFileStart(key, kExtension, kHeadBytes, PictureFile::DecodeStart));
    if (!picture) return nullptr;
    picture->texture->SetPath(picture->Path());
    // Holding the texture holds its entry in the cache.
    return {picture, picture->texture.get()};
}

// An area counts rows from the top, texture coordinates from the bottom. In a texture 100 high, an
// area at y 10 with height 20 starts at (100 - 10 - 20) / 100 = 0.7.
Rect Texture::UvOf(const PixelRect& area) const {
    const Vec2 size = Size();
    return {area.x / size.x, (mHeight_ - area.y - area.height) / size.y, area.width / size.x, area.height / size.y};
}

const Bitmap& Texture::Pixels() const {
    if (mPixels_.pixels.empty() && (!mPng_.empty() || mReadPng_)) {
        // The bitmap gets its full size before anything can fail, so a picture that cannot be
        // decoded is not tried again at each call.
        mPixels_ = Bitmap(mWidth_, mHeight_);
        Guarded(Path(), [this] {
            if (mReadPng_) {
                std::optional<std::string> png = std::exchange(mReadPng_, nullptr)();
                if (!png) throw std::runtime_error("the picture's file cannot be read");
                mPng_ = std::move(*png);
            }
            mPixels_.Paste(Bitmap::Decode(mPng_), 0, 0);
        });
    }
    return mPixels_;
}

void Texture::Write(const Bitmap& part, int x, int y) {
    // The rest of the picture must be in the bitmap before a part is pasted, because the
    // compressed bytes are dropped below.
    Pixels();
    mPixels_.Paste(part, x, y);
    mPng_.clear();
    // The changed rows are a half-open range, empty when its ends are equal. After rows 10 to 20,
    // a part at y 5 with height 3 makes it 5 to 20.
    const bool unchanged = mFirstChangedRow_ == mEndChangedRow_;
    mFirstChangedRow_ = unchanged ? y : std::min(mFirstChangedRow_, y);
    mEndChangedRow_ = std::max(mEndChangedRow_, y + part.height);
}

std::shared_ptr<RenderTarget> RenderTarget::FindByKey(std::string_view key) {
    const size_t colon = key.find(':');
    if (colon == std::string_view::npos) return nullptr;
    const std::vector<std::string> sides = Split(key.substr(colon + 1), 'x');
    // A side that does not parse becomes 0, which the range check refuses.
    const int width = TryParse<int32_t>(sides.front()).value_or(0);
    const int height = TryParse<int32_t>(sides.back()).value_or(0);
    if (sides.size() != 2 || !IsValidSide(width) || !IsValidSide(height)) return nullptr;

    std::shared_ptr<RenderTarget>& target = (*sNamedTargets)[std::string(key)];
    if (!target) {
        target = std::make_shared<RenderTarget>(width, height);
        target->SetPath(std::string(key));
    }
    return target;
}

}  // namespace engine
