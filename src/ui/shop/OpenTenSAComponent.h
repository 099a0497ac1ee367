#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/items/ItemType.h"
#include "data/rewards/TreasureBox.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
class ItemEquip;

/// The panel that opens ten chests: ten cards fly out of the chest into their slots and turn one by one, or all at
/// once, into the pieces, which are in the bag from the start; then it offers ten more for gems or ten keys.
class OpenTenSAComponent final : public Component {
public:
    using Pieces = std::vector<std::shared_ptr<BaseEquipmentData>>;
    static constexpr int kCards = 10;

    void InitWithData(TreasureType boxType, Handle<Image> chest, Handle<Node> epicEffect, bool openKey);
    void SetIsUseTcpAndEquipData(bool isTcp, Pieces equipData);
    void CallOpenEndCallback();
    /// The pieces of the current opening: the server's, or a local roll made once per opening.
    const Pieces& mDataList();

    std::function<void()> OpenEndCallback;
    /// Closes the window: the back button, and the back key once all is shown.
    std::function<void()> backClickCallFunc;

    /// What a tap on each button does.
    void OpenItemNo();
    void Skip();
    void SkipAct();
    void BuyAgain();
    void BuyAgainWithKeys();

    /// The next card to turn, 0 to 10.
    int Index() const { return mIndex; }
    int CostCount() const { return mCostCount; }

    View<Button> Btn_SkipAct{this, "Btn_SkipAct"};
    View<Button> Btn_Continue{this, "Btn_Continue"};
    View<Button> Btn_Skip{this, "Btn_Skip"};
    View<Node> Text_TMP_Again{this, "Text_TMP_Again"};
    View<Button> Btn_BuyAgain{this, "Btn_BuyAgain"};
    View<Text> Text_TMP_Num{this, "Btn_BuyAgain/Text_TMP_Num"};
    View<Text> Text_TMP_FakeNum{this, "Btn_BuyAgain/Text_TMP_FakeNum"};
    View<Button> Btn_BuyAgain_10Key{this, "Btn_BuyAgain_10Key"};
    View<Text> Text_10Key_Count{this, "Btn_BuyAgain_10Key/Text_10Key_Count"};
    View<Node> Icon_10KeyGold{this, "Btn_BuyAgain_10Key/Icon_10KeyGold"};
    View<Node> Icon_10KeyEpic{this, "Btn_BuyAgain_10Key/Icon_10KeyEpic"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> ItemNo{this, "ItemNo"};
    View<Node> Slots{this, "Slots"};
    View<Node> Text_TimesLimit{this, "Text_TimesLimit"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void StartOpenBox(bool skipOp);
    /// What ten openings count, with the panel or without: the day's, the week's and the novice week's tasks, and
    /// for obsidian chests the day's openings and the lucky epic box.
    static void CountOpens(TreasureType boxType);
    /// A repeat that the server sold after the panel has gone: counted and kept as the panel would have.
    static void KeepUnshown(TreasureType boxType, ItemType paidWith, int price, const Pieces& pieces);
    Routine FlyBoxes(bool skipOp);
    /// Turns card `index` into its piece; `last` runs when the piece has turned to face the player.
    void TurnCard(int index, bool withSound, std::function<void()> last);
    void OpenAll();
    void OfferMore();
    void DoBoxDotLogic(int cost);
    void RegisterBackKey(bool closes);
    bool IsLegend() const { return mBoxType == TreasureType::eTreasureSuperLegend; }
    ItemType KeyType() const { return IsLegend() ? ItemType::eKeyEpic : ItemType::eKeyGood; }
    /// Starts the next opening with the pieces of a reply.
    void OpenAgain(const Pieces& pieces, bool keys);

    TreasureType mBoxType = TreasureType::eTreasureSuperGold;
    Handle<Image> mChest_;
    Handle<Node> EpicEffect;
    bool mKeyOpenTag = false;
    std::vector<Handle<Node>> mItemObjList;
    Pieces mDataList_;
    std::vector<Handle<ItemEquip>> mItemList;
    std::vector<Handle<Node>> mItemNoList;
    std::vector<Handle<Node>> mItemBgPtcList;
    std::vector<Handle<Node>> mEquipBgPtcList;
    int mCostCount = 0;
    RoutineHandle mBoxCor;
    Handle<Node> mBoxParticle;
    bool mIsUseTcp_ = false;
    Pieces mEquipDataByTcp_;
    bool mRolled_ = false;
    int mIndex = 0;
};
