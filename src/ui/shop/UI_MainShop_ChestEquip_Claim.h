#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;
class ItemData;
class ItemEquip;
class ItemNormal;

/// Confirms the claim of a lucky epic box prize: the chosen piece, or the prize's random item, large under its name.
/// Claim asks the server, books the prize and shows what came; the other button goes back to the choice.
class UI_MainShop_ChestEquip_Claim final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_MainShop_ChestEquip_Claim";

    /// The chosen piece of prize `index`.
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, int index);
    /// The random item of prize `index`, when no piece is chosen.
    void InitWithDataEx(std::shared_ptr<ItemData> data, int index);
    void Init() override;
    /// Books the claim, starting a new cycle after the last prize, and shows `granted` (else the pick itself).
    void GetEpicBoxEquip(const std::shared_ptr<BaseEquipmentData>& granted);

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Text> Title_EquipName{this, "Title_EquipName"};
    View<Node> Background{this, "Background"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Reselect{this, "Btn_Reselect"};
    View<Node> Text_Reselect{this, "Btn_Reselect/Text_Reselect"};
    View<Node> Text_Cancel{this, "Btn_Reselect/Text_Cancel"};

    std::shared_ptr<BaseEquipmentData> mData;
    int mIndex = 0;
    Handle<ItemEquip> mItem;
    std::shared_ptr<ItemData> mDataEx_;
    Handle<ItemNormal> mItemEx_;

private:
    void OnOfferDisposed() override;
    void Draw();
    void Claim();
    void Leave();
    static void BookClaim(int index, const std::shared_ptr<BaseEquipmentData>& chosen,
                          const std::shared_ptr<ItemData>& random, const std::shared_ptr<BaseEquipmentData>& granted);

    bool mLeaving_ = false;
};
