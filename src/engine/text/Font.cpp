/*
 * Opens one face of a font file with HarfBuzz and answers what it holds. A Font owns the file's
 * blob and the shaping font until it ends. Open frees the blob itself when the face does not
 * exist.
 */
#include "engine/text/Font.h"

#include <hb.h>

namespace engine {

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, int faceIndex) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    // A file that cannot be read gives an empty blob with no faces, so it also ends in null.
    if (static_cast<int>(hb_face_count(blob)) > faceIndex) return std::unique_ptr<Font>(new Font(blob, faceIndex));
    hb_blob_destroy(blob);
    return nullptr;
}

Font::Font(hb_blob_t* file, int faceIndex) : mFile_(file), mFaceIndex_(faceIndex) {
    hb_face_t* face = hb_face_create(file, faceIndex);
    mShaper_ = hb_font_create(face);
    mEmsPerUnit_ = 1.f / hb_face_get_upem(face);
    // The shaping font holds its own reference to the face.
    hb_face_destroy(face);
}

Font::~Font() {
    hb_font_destroy(mShaper_);
    hb_blob_destroy(mFile_);
}

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(mShaper_, character, &glyph);
}

std::string_view Font::FileBytes() const {
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(mFile_, &length);
    return {bytes, length};
}

}  // namespace engine
