#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

struct hb_blob_t;
struct hb_font_t;

namespace engine {

/// One face of a font file, which is mapped into memory rather than read.
class Font {
public:
    /// Null when the file holds no such face.
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, int faceIndex);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool Has(char32_t character) const;
    /// Measures in font units.
    hb_font_t* Shaper() const { return mShaper_; }
    float EmsPerUnit() const { return mEmsPerUnit_; }
    std::string_view FileBytes() const;
    int FaceIndex() const { return mFaceIndex_; }

private:
    Font(hb_blob_t* file, int faceIndex);

    hb_blob_t* mFile_;
    hb_font_t* mShaper_;
    int mFaceIndex_;
    float mEmsPerUnit_;
};

/// One picture of one font.
struct GlyphId {
    const Font* font = nullptr;
    uint32_t index = 0;

    auto operator<=>(const GlyphId&) const = default;
};

}  // namespace engine
