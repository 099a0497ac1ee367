#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Asset files packed into one, so that they can be downloaded and mounted.
class Bundle {
public:
    /// File name, with its extension, to bytes.
    using Files = std::map<std::string, std::string, std::less<>>;

    /// The same files always give the same bytes.
    static std::string Pack(const Files& files);
    /// Null for bytes that are no bundle, are damaged or would unpack beyond reason.
    static std::shared_ptr<Bundle> Unpack(std::string_view bytes);
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);

    const Files& AllFiles() const { return mFiles_; }
    /// The path of the first asset whose last piece is `name`, in any case; bundles are often asked that way.
    std::optional<std::string> FindPath(std::string_view name) const;
    /// Unique among all bundles of this process.
    int Id() const { return mId_; }

private:
    explicit Bundle(Files files);

    Files mFiles_;
    int mId_;
};

}  // namespace engine
