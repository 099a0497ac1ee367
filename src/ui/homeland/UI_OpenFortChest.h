#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ItemData;
class RewardItems;
namespace engine {
class SkeletonGraphic;
}
struct HL_CannonData;

/// Opens one fort chest on the server and shows what it held: face-down cards fly out of the chest into a slot for
/// each cannon, good and booster and turn over; then the same chest can be opened again for the same currency. The
/// price is taken on the device when the reply comes, and the reply's totals follow.
class UI_OpenFortChest final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_OpenFortChest";

    void InitWith(int boxIndex, bool isCoin, std::function<void()> callback = {});
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The slots of the current opening, in order: cannons, goods, boosters.
    const std::vector<Handle<Node>>& Slots() const { return mItemRootList; }
    /// The reward cell in each slot, hidden until its card turns.
    const std::vector<Handle<Node>>& Cells() const { return mItemList; }

    void OpenAgain();

private:
    struct Opening {
        std::vector<std::shared_ptr<HL_CannonData>> cannons;
        std::vector<std::shared_ptr<ItemData>> goods;
        std::vector<std::shared_ptr<ItemData>> boosters;
    };

    void OnCreate() override;
    void Update() override;
    void OnDisposed() override;
    void Open(bool first);
    /// Takes the price, keeps the next prices and the totals, and adds what the chest held to the player's.
    static Opening Book(int boxIndex, bool isCoin, const RewardItems& increase, const RewardItems& change,
                        unsigned int nextGold, unsigned int toDouble);
    void Present(bool first, const Opening& opening);
    static int GoldPrice(int boxIndex);
    static int GemPrice(int boxIndex);
    void BuildSlots(const Opening& opening);
    Handle<Node> NewSlot(Handle<Node> list, const std::string& name);
    void LayOutSlots();
    void PresentFirst();
    void PresentAgain();
    Handle<Node> NewCard(int slot);
    void Reveal(int slot);
    void ShowResult();
    void ClearOpening();
    void RefreshPrices();
    void RefreshTime();

    View<Node> Chest_FC{this, "Chest_FC"};
    View<Node> Fx_Open{this, "Fx_Open"};
    View<Node> Fx_Status{this, "Fx_Status"};
    View<Node> ItemNo_FC{this, "ItemNo_FC"};
    View<Node> Equip_ItemList_Upper_FC{this, "Equip_ItemList_Upper_FC"};
    View<Node> Equip_ItemList_Middle_FC{this, "Equip_ItemList_Middle_FC"};
    View<Node> Equip_ItemList_Lower_FC{this, "Equip_ItemList_Lower_FC"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_BuyAgain_Gold{this, "Btn_BuyAgain_Gold"};
    View<Text> Text_TMP_Num_Gold{this, "Btn_BuyAgain_Gold/Text_TMP_Num_Gold"};
    View<Button> Btn_BuyAgain_Gem{this, "Btn_BuyAgain_Gem"};
    View<Text> Text_TMP_Num_Gem{this, "Btn_BuyAgain_Gem/Text_TMP_Num_Gem"};
    View<Node> Text_TMP_Again{this, "Text_TMP_Again"};
    View<Text> Text_Gold_Time{this, "Text_Gold_Time"};
    View<Text> Text_TimesLimit_FC{this, "Text_TimesLimit_FC"};
    /// Laid out, with nothing to do here.
    View<Node> OpenFortChest{this, "OpenFortChest"};
    View<Node> Btn_SkipAct{this, "Btn_SkipAct"};

    int mBoxIndex_ = 0;
    bool mIsCoinBox_ = true;
    std::function<void()> mOpenBoxCallback_;
    std::vector<Handle<Node>> mItemRootList;
    std::vector<Handle<Node>> mItemList;
    std::vector<Handle<Node>> mItemNoList;
    std::string mTimeStr_;
    std::string mLimitStr_;
    Handle<engine::SkeletonGraphic> mChest_;
};
