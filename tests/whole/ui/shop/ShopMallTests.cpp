#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/EventCounters.h"
#include "game/session/ListSelections.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/UI_Shop_Mall.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The shop with gems for a few yellow pieces, and the first entry bought three times before, here and on the
/// server alike.
struct AtMall : InHangar {
    static constexpr int kGems = 20000;

    AtMall() {
        GiveGems(kGems);
        Manager<EventCounters>().mSelfServiceShopBoughtTimes_ = {3};
        OnServer([](backend::Ledger& ledger) { ledger.SetCounter("mall.bought.0", 3); });
        mall = Open<UI_Shop_Mall>(UI_Shop_Mall::kName);
        game.RunSeconds(0.5);
    }

    int PiecesOf(const BaseEquipmentData& entry) {
        int count = 0;
        for (const auto& piece : Running<EquipmentBag>().GetAllEquipmentList())
            if (piece->mDataTypeIndex_ == entry.mDataTypeIndex_ && piece->mDataIndex_ == entry.mDataIndex_) ++count;
        return count;
    }

    /// Whether the button at the path looks able to act. Each name of the path is looked for below the one before
    /// it, as a tap finds its button.
    bool LooksActive(std::string_view path) {
        Handle<Node> node(&mall->GetNode());
        for (const std::string& name : SplitWords(path, "/")) node = node ? node->FindDescendant(name) : node;
        REQUIRE(node);
        return button_look::LooksAbleToAct(*node);
    }

    Handle<UI_Shop_Mall> mall;
};

}  // namespace

TEST_CASE_FIXTURE(AtMall, "each piece costs the price of its own purchase number, and the basket is bought at once") {
    REQUIRE(mall->Entries().size() == 23);
    CHECK_FALSE(mall->GetNode().FindDescendant("Mark_HintNum_Shop")->IsActiveSelf());
    CHECK(game.Read("UI_Shop_Mall/Text_Price") == "0");
    // An empty basket buys nothing, and its button stands greyed until a piece is picked.
    CHECK_FALSE(mall->GetNode().FindDescendant("Btn_BuyEquip")->GetComponent<Button>()->IsInteractable());
    CHECK_FALSE(LooksActive("Btn_BuyEquip"));
    // A stepper at nought has nothing to take away.
    CHECK_FALSE(LooksActive("Cell 0 to 2/Entry0/BtnMinus"));
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    game.Tap("UI_Shop_Mall/Btn_BuyEquip");
    game.RunSeconds(0.3);
    CHECK_FALSE(game.IsOpen(UI_GotItem::NAME));

    const auto entry = mall->Entries()[0];
    const int key = entry->mSelfPriceIndex_;
    ShopCatalogue& prices = Running<ShopCatalogue>();
    const int expected = prices.GetSelfServiceEquipPrice(key, 3) + prices.GetSelfServiceEquipPrice(key, 4);
    game.Tap("UI_Shop_Mall/Cell 0 to 2/Entry0/BtnPlus");
    game.RunSeconds(0.6);
    game.Tap("UI_Shop_Mall/Cell 0 to 2/Entry0/BtnPlus");
    game.RunSeconds(0.6);
    CHECK(mall->CostGem() == expected);
    CHECK(game.Read("UI_Shop_Mall/Text_Select_Count") == "2");
    CHECK(mall->GetNode().FindDescendant("Btn_BuyEquip")->GetComponent<Button>()->IsInteractable());
    CHECK(LooksActive("Btn_BuyEquip"));
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnMinus"));
    CHECK_FALSE(LooksActive("Cell 0 to 2/Entry1/BtnMinus"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ShopMall");

    const int gems = Running<Wallet>().DiamondCount();
    const int before = PiecesOf(*entry);
    game.Tap("UI_Shop_Mall/Btn_BuyEquip");
    game.WaitFor(UI_GotItem::NAME);
    CHECK(Running<Wallet>().DiamondCount() == gems - expected);
    CHECK(PiecesOf(*entry) == before + 2);
    CHECK(Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_[0] == 0);
    // The next piece is priced by its sixth purchase, as the server counts it.
    CHECK(ShopCatalogue::GetSelfServiceShopBoughtTimes(0) == 5);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(AtMall,
                  "a + that adds what the gems left cannot pay fades as a disabled button does, and still adds") {
    const auto faded = [&](std::string_view path) {
        Handle<Node> node(&mall->GetNode());
        for (const std::string& name : SplitWords(path, "/")) node = node ? node->FindDescendant(name) : node;
        REQUIRE(node);
        return CanvasGroup::Around(node.Get()).alpha < 0.7f;
    };
    CHECK_FALSE(faded("Cell 0 to 2/Entry0/BtnPlus"));
    // A nought has nothing to take away: its stepper fades too.
    CHECK(faded("Cell 0 to 2/Entry0/BtnMinus"));
    // A basket that takes every gem held leaves nothing for one more piece of any entry.
    Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_[21] = 99;
    mall->RefreshEquipCountAndPrice();
    UI_Manager::Refresh("ShopMall_Clear");
    game.Step(1);
    CHECK_FALSE(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    CHECK(faded("Cell 0 to 2/Entry0/BtnPlus"));
    game.Tap("UI_Shop_Mall/Cell 0 to 2/Entry0/BtnPlus");
    CHECK(Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_[0] == 1);
}

TEST_CASE_FIXTURE(AtMall, "a basket goes as index * 1000 + count, and one the player cannot pay opens the gem shop") {
    auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    basket[0] = 2;
    basket[4] = 1;
    CHECK(mall->BasketRequest() == std::vector<int>{2, 4001});
    basket[0] = 0;
    basket[4] = 0;
    basket[21] = 99;
    mall->RefreshEquipCountAndPrice();
    REQUIRE(mall->CostGem() > kGems);
    std::vector<int> tips;
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_Shop_Mall/Btn_BuyEquip");
    game.RunSeconds(0.5);
    CHECK(tips == std::vector<int>{UI_Shop_Mall::kNotEnoughGemsTip});
    CHECK(Running<Wallet>().DiamondCount() == gems);
    CHECK(basket[21] == 99);
}

TEST_CASE_FIXTURE(AtMall, "each piece is named over its tile, its name fitted to the cell in every language") {
    const Handle<Node> first = mall->GetNode().FindDescendant("Cell 0 to 2");
    REQUIRE(first);
    const auto& entries = mall->Entries();
    for (int slot = 0; slot < 3; ++slot) {
        const Handle<Node> name = first->FindDescendant("Entry" + std::to_string(slot))->FindDescendant("TextName");
        REQUIRE(name);
        CHECK(name->IsActive());
        CHECK(name->GetComponent<Text>()->GetText() == entries[slot]->mName_());
    }
    // Every name, in every language, measured in the first cell's label.
    Text& label = *first->FindDescendant("Entry0")->FindDescendant("TextName")->GetComponent<Text>();
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        for (const auto& entry : entries) {
            label.SetText(entry->mName_());
            CAPTURE(label.GetText());
            CHECK(label.Layout().fontSize >= 18.f);
            CHECK_FALSE(label.Overflows());
            CHECK_FALSE(label.CutsAWord());
        }
    }
    UseLanguage("English");
}

TEST_CASE_FIXTURE(AtMall,
                  "a piece that the gems left over from the basket do not pay for is priced in red, its + grey") {
    const auto priceColour = [&](std::string_view cell) {
        const Handle<Node> entry = mall->GetNode().FindDescendant("Cell 0 to 2")->FindDescendant(cell);
        REQUIRE(entry);
        return entry->FindDescendant("TextGemNum")->GetComponent<Text>()->GetColor();
    };
    const Color gold = priceColour("Entry0");
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    CHECK(LooksActive("Cell 0 to 2/Entry1/BtnPlus"));

    // The player keeps exactly the next piece of the first entry: picking it leaves too few gems for any other.
    ShopCatalogue& prices = Running<ShopCatalogue>();
    const int first = prices.GetSelfServiceEquipPrice(mall->Entries()[0]->mSelfPriceIndex_, 3);
    Running<Wallet>().SetDiamondDebug(first);
    mall->RefreshEquipCountAndPrice();
    game.RunSeconds(0.1);
    CHECK(priceColour("Entry0") == gold);
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    game.Tap("UI_Shop_Mall/Cell 0 to 2/Entry0/BtnPlus");
    game.RunSeconds(0.6);
    REQUIRE(mall->CostGem() == first);
    CHECK(LooksActive("Btn_BuyEquip"));
    CHECK(priceColour("Entry0") != gold);
    CHECK(priceColour("Entry1") != gold);
    CHECK_FALSE(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    CHECK_FALSE(LooksActive("Cell 0 to 2/Entry1/BtnPlus"));
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnMinus"));

    // Holding fewer gems than the basket greys Buy and reddens its total; taking the piece back offers it again.
    Running<Wallet>().SetDiamondDebug(first - 1);
    mall->RefreshEquipCountAndPrice();
    game.RunSeconds(0.1);
    CHECK_FALSE(LooksActive("Btn_BuyEquip"));
    CHECK(mall->GetNode().FindDescendant("Text_Price")->GetComponent<Text>()->GetColor() != gold);
    Running<Wallet>().SetDiamondDebug(first);
    game.Tap("UI_Shop_Mall/Cell 0 to 2/Entry0/BtnMinus");
    game.RunSeconds(0.3);
    CHECK(priceColour("Entry0") == gold);
    CHECK(LooksActive("Cell 0 to 2/Entry0/BtnPlus"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ShopMall_FewGems");
}
