#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "framework/singletons/NamedAnswers.h"
#include "game/offers/BehaviourOffers.h"

/// What the game asks the shop's windows: to offer what the player lacks, or a pack that suits the moment. The
/// windows lie above the game, so they give the answers, once, with a static `ShopPrompts::Source kSource(answers)`
/// in one of their source files. Where the scene has no room for the window, nothing is offered.
class ShopPrompts : public NamedAnswers<ShopPrompts> {
public:
    /// A pack of the remote settings; one that the store does not sell closes at once.
    virtual void OfferRemotePack(const std::optional<BehaviourOffers::RemotePackage>& pack) = 0;
    /// The supply of gold for a player who lacks it.
    virtual void OfferGoldSupply() = 0;
    /// The season pass's token, after the last or another of its free rewards.
    virtual void OfferPassToken(bool lastTag) = 0;
    /// The gems' shop for a player who lacks them; `comeFrom` names the place that asked.
    virtual void OfferGems(std::string_view comeFrom) = 0;
    /// Gems for the gold that is lacking; the action runs once the gold is bought.
    virtual void OfferGoldForGems(int count, std::function<void()> bought) = 0;

protected:
    ~ShopPrompts() = default;
};

/// The answers of the windows. Throws std::logic_error while no layer has given them.
inline ShopPrompts& Prompts() {
    return ShopPrompts::Answers();
}
