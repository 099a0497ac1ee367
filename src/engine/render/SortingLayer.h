#pragma once

#include <string>
#include <string_view>

namespace engine {

/// One of the named planes in which things are drawn, listed back to front by the data asset "SortingLayers".
class SortingLayer {
public:
    /// "Default".
    SortingLayer() = default;
    /// An unlisted name sorts as "Default" does, with a warning.
    explicit SortingLayer(std::string_view name);
    /// Throws FormatError for an unlisted name.
    static SortingLayer Parse(std::string_view name);

    const std::string& Name() const { return mName_; }
    /// Higher is further to the front; "Default" is 0.
    int Rank() const { return mRank_; }

private:
    std::string mName_ = "Default";
    int mRank_ = 0;
};

}  // namespace engine
