#pragma once

#include <string>

/// The sheets that the desktop platform shows in place of the store's and the advertisements' own screens. They are
/// windows, which lie above the platform, so the windows give them, once, with a static
/// `const PretendSheets::Source kSource(sheets)` in one of their source files.
class PretendSheets {
public:
    /// Names the sheets that `Current()` gives for as long as the program runs.
    class Source {
    public:
        explicit Source(const PretendSheets& sheets);
    };

    /// Throws std::logic_error when no layer has named them.
    static const PretendSheets& Current();

    /// On the top-most layer. Confirming reports the purchase as made, with the payload; cancelling as failed.
    virtual void ShowStore(int billingId, std::string payload, std::string product, std::string price) const = 0;
    /// On the top-most layer. Watching to the end earns the reward; skipping earns nothing.
    virtual void ShowRewardAd(std::string tag, int rewardId) const = 0;

protected:
    ~PretendSheets() = default;
};
