#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/cells/LevelFundCell.h"

class LevelFund;

/// The growth funds: four funds in two generations, each a list of rank levels that pay gems once it is bought.
/// Fund 2 follows fund 1, fund 4 follows fund 1 or fund 3, each once the earlier one is bought and fully claimed.
namespace level_fund {

/// The fund that the older window shows: 2 once fund 1 is fully claimed, else 1.
int ChooseOlder();
/// The fund whose header and price the newer panel shows.
int ChooseNewer();
/// The fund whose steps the newer panel lists; its own rule, close to the header's.
int ListOfNewer();
bool MayBuyOlder();
bool MayBuyNewer();
/// The fund's steps as the running data keeps them; any number but 2, 3 and 4 is fund 1.
const SharedList<LevelFund>& StepsOf(int fund);
/// The first step that the rank has reached and that is not claimed, scanning while steps are reached; -1 for none.
int FirstClaimable(const SharedList<LevelFund>& steps, int rankLevel);

/// What a fund's header is drawn on; the two forms bind their own labels.
struct Header {
    Text* title1 = nullptr;
    Text* title2 = nullptr;
    Text* total = nullptr;
    Button* buy = nullptr;
    Text* price = nullptr;
    std::string title2Pattern;
};
/// Sends the fund's show event, writes both titles and the total, and offers the fund while `mayBuy`.
void DrawHeader(const Header& header, int fund, bool mayBuy);

}  // namespace level_fund

/// The older growth fund window: fund 1, then fund 2.
class UI_OfferGift_LevelUp final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_LevelUp";

    void Init() override;
    void CheckPayInfo();
    void CheckFundItemList();
    void ClearUIComponents() override {}

    std::string StrTitle2;
    int jumpIndex = 0;

    View<LevelFundScrollController> PanelFund{this, "PanelFund"};
    View<RecycleScroller> LevelUp_List{this, "LevelUp_List"};
    View<Node> Title{this, "Title"};
    View<Text> Text_Title1{this, "Text_Title1"};
    View<Text> Text_Title2{this, "Text_Title2"};
    View<Text> Text_TotalNum{this, "Text_TotalNum"};
    View<Node> Bg_Lower{this, "Bg_Lower"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Price{this, "Text_Price"};

private:
    void OnOfferDisposed() override;
    Routine JumpToItem();
};

/// The growth fund page of the activities hub: all four funds.
class Levelup_ExSAComponent final : public Component {
public:
    void CheckPayInfo();
    void CheckFundItemList();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::string StrTitle2;
    int jumpIndex = 0;

    View<Node> SrcType{this, "SrcType"};
    View<LevelFundScrollController> Popup{this, "Popup"};
    View<RecycleScroller> LevelUp_List{this, "LevelUp_List"};
    View<Node> Title{this, "Title"};
    View<Text> Text_Title1{this, "Text_Title1"};
    View<Text> Text_Title2{this, "Text_Title2"};
    View<Text> Text_TotalNum{this, "Text_TotalNum"};
    View<Button> Btn_Buy_re_2{this, "Btn_Buy_re_2"};
    View<Text> Text_Price_re_1{this, "Text_Price_re_1"};

private:
    void OnStart() override;
    Routine JumpToItem();
};

/// The growth fund's tab of the activities hub: shown while a fund is offered or paying, with a red point.
class Levelup_ItemSAComponent final : public Component {
public:
    void IsShowButton(bool isShow);
    void Evaluate();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Node> SrcType{this, "SrcType"};
    View<Node> Bg_Unlocked_re_4{this, "Bg_Unlocked_re_4"};
    View<Node> Bg_Locked_re_4{this, "Bg_Locked_re_4"};
    View<Node> Icon_re_4{this, "Icon_re_4"};
    View<Node> Red_Dot_re_4{this, "Red_Dot_re_4"};
    View<Text> Text_Levelup{this, "Text_Levelup"};

private:
    void OnStart() override;
};
