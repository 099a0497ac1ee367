#pragma once

#include <string>

#include "framework/singletons/NamedAnswers.h"

/// The sheets that the desktop platform shows in place of the store's and the advertisements' own screens. They are
/// windows, which lie above the platform, so the windows give them, once, with a static
/// `const PretendSheets::Source kSource(sheets)` in one of their source files.
class PretendSheets : public NamedAnswers<PretendSheets> {
public:
    /// On the top-most layer. Confirming reports the purchase as made, with the payload; cancelling as failed.
    virtual void ShowStore(int billingId, std::string payload, std::string product, std::string price) = 0;
    /// On the top-most layer. Watching to the end earns the reward; skipping earns nothing.
    virtual void ShowRewardAd(std::string tag, int rewardId) = 0;

protected:
    ~PretendSheets() = default;
};
