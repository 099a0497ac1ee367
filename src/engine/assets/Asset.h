#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The bytes of an asset's file, for its Decode.
struct AssetFile {
    /// With its extension.
    std::string name;
    std::string bytes;
};

/// Content that is loaded once by its path and then shared. A class of assets is loaded in one of three ways:
///  - from an XML file whose root element is its registered name (a data asset); this is the default;
///  - from a file format of its own, if it has `static constexpr std::string_view kExtension` and
///    `static std::shared_ptr<T> Decode(AssetFile file)`, which throws on bad bytes;
///  - out of another asset, if it has `static std::shared_ptr<T> FindByKey(std::string_view key)`.
class Asset {
public:
    virtual ~Asset() = default;

    /// Empty for an asset that was made in code or written in place.
    const std::string& Path() const { return mPath_; }
    void SetPath(std::string path) { mPath_ = std::move(path); }
    /// The last piece of the path.
    std::string Name() const { return mPath_.substr(mPath_.rfind('/') + 1); }

    /// Runs once a data asset's fields are read. A std::exception thrown here refuses the file.
    virtual void OnLoaded() {}

private:
    std::string mPath_;
};

/// A file as it is: text or any other bytes.
class BytesAsset final : public Asset {
public:
    static constexpr std::string_view kExtension = ".bytes";
    static std::shared_ptr<BytesAsset> Decode(AssetFile file);

    std::string bytes;
};

}  // namespace engine
