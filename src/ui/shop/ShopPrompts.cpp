// The shop's answers to what the game asks it to offer.

#include "game/offers/ShopPrompts.h"

#include "framework/windows/UI_Manager.h"
#include "ui/menu/pass/UI_TokenBuy_Popup.h"
#include "ui/shop/UI_CoinLack_Popup.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"

namespace {

// Creates the window on the popup layer. The result is null when there is no window manager, so
// callers test it before use.
template <class Window>
Handle<Window> OpenNamed(std::string_view name) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<Window>(name, UILayer::kPopUp) : nullptr;
}

class ShopWindows final : public ShopPrompts {
public:
    void OfferRemotePack(const std::optional<BehaviourOffers::RemotePackage>& pack) override {
        UI_OfferGift_RemotePack::Open(pack);
    }
    void OfferGoldSupply() override {
        if (const auto window = UI_OfferGift_YouNeed::Open()) window->ShowGoldSupply();
    }
    void OfferPassToken(bool lastTag) override {
        if (const auto window = OpenNamed<UI_TokenBuy_Popup>(UI_TokenBuy_Popup::NAME)) window->SetLastTag(lastTag);
    }
    void OfferGems(std::string_view comeFrom) override {
        // Opened as a plain node, with the component looked up afterwards; if the component is
        // absent the window still opens, without its origin set.
        if (const Handle<Node> window = OpenNamed<Node>("UI_LackShop_Gem")) {
            if (const auto shop = window->GetComponent<UI_LackShop_Gem>()) shop->SetComeFrom(comeFrom);
        }
    }
    void OfferGoldForGems(int count, std::function<void()> bought) override {
        if (const Handle<Node> window = OpenNamed<Node>("UI_CoinLack_Popup")) {
            // The callback is handed over only when both window and component exist; otherwise it
            // is dropped without being called.
            if (const auto popup = window->GetComponent<UI_CoinLack_Popup>()) popup->Init(count, std::move(bought));
        }
    }
};

// Must stay above kSource: objects in one source file are constructed in order of definition, and
// kSource is built from this one.
ShopWindows kWindows;
const ShopPrompts::Source kSource(kWindows);

}  // namespace
