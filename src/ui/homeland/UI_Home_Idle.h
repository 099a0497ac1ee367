#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class HomelandAttackInformation;
class ResultItemSAComponent;

/// A product of the base in the production window: its picture and, unless hidden, its count. A tap shows it.
class ExpectItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<BaseItemData> data, bool hideText);

    std::shared_ptr<BaseItemData> mData;
    bool mHideTxtTag = false;
    bool isStart = false;

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Crystal{this, "Icon_Crystal"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
    void Draw();
    void OnClick();
};

/// One kind of a raid's loot on its conversion board.
class ConvertItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<BaseItemData> data);

    std::shared_ptr<BaseItemData> mData;
    bool isStart = false;

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Crystal{this, "Icon_Crystal"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
    void Draw();
};

/// A board on which one of the player's raids turns its loot into goods over four hours; the last three boards are
/// for the holders of the homeland's pass.
class Convert_BoardSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<HomelandAttackInformation> data, bool extra, bool pass);

    std::shared_ptr<HomelandAttackInformation> mData;
    bool mExtraTag = false;
    bool mPassTag = false;
    std::vector<Handle<ConvertItemSAComponent>> mConvertItems;
    std::string mTitleStr;
    bool isStart = false;
    bool mUpdateTag = false;
    int mExchangeHours = 4;

    View<Node> Bg_gold{this, "Bg_gold"};
    View<Node> Token_Lock{this, "Token_Lock"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Node> Text_Free_Field{this, "Text_Free_Field"};
    View<Node> Text_Pass_Field{this, "Text_Pass_Field"};
    View<Button> Btn_Retake{this, "Btn_Retake"};
    /// Why a board is written off: its victim took revenge, and the loot went back.
    View<Node> Text_Avenged{this, "Text_Avenged"};
    View<Button> Btn_Get_Convert{this, "Btn_Get_Convert"};
    View<Button> Btn_Token{this, "Btn_Token"};
    View<Node> ConvertProgressBar{this, "ConvertProgressBar"};
    View<Slider> ConvertProgress{this, "ConvertProgress"};
    View<Text> Text_Make_Time_Left{this, "Text_Make_Time_Left"};
    View<Node> Items{this, "Items"};
    View<Node> ConvertItem{this, "ConvertItem"};

private:
    void OnStart() override;
    void Draw();
    void CountDown();
    void Update() override;
};

/// The base's two passive incomes: the eight hours of production, and the conversion of raid loot.
class UI_Home_Idle final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_Idle";
    static constexpr int64_t kMakeSeconds = int64_t{8} * 3600;
    static constexpr int64_t kRevengeSeconds = int64_t{4} * 3600;

    void Init() override;
    /// The products that a run started now would yield, each with the count that the table gives it for the run, as
    /// the server yields it.
    static SharedList<BaseItemData> ConfiguredProducts();

    int mMakeHours = 8;
    std::vector<Handle<ExpectItemSAComponent>> mExpectItems;
    std::vector<Handle<ResultItemSAComponent>> mGotItems;
    std::vector<Handle<ResultItemSAComponent>> mLostItems;
    bool updateCheckAttackBackTag = false;
    bool updateMakeProgressTag = false;
    int mNormalConvertCount = 5;
    int mExtraConvertCount = 3;
    std::vector<Handle<Convert_BoardSAComponent>> mConvertBoardList;
    bool isActRule = false;

private:
    void RefreshMake();
    void RefreshConvert();
    void MakeProgress();
    void CheckAttackBack();
    void RefreshHint();
    void FillExpected(const SharedList<BaseItemData>& items, bool hideCounts);
    void FillResults(std::vector<Handle<ResultItemSAComponent>>& cells, const View<Node>& holder,
                     const SharedList<BaseItemData>& items, bool red);
    void PlayMachine(std::string_view clip);
    void ShowRule(bool show);
    void OnBack();
    void Update() override;
    void OnDisposed() override;

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Toggle> Btn_Make_Material{this, "Btn_Make_Material"};
    View<Toggle> Btn_Convert_Material{this, "Btn_Convert_Material"};
    View<Node> Make_Material{this, "Make_Material"};
    View<Node> Convert_Material{this, "Convert_Material"};
    View<Button> Btn_Start{this, "Btn_Start"};
    View<Button> Btn_Get_Resource{this, "Btn_Get_Resource"};
    View<Button> Btn_Revenge_Now{this, "Btn_Revenge_Now"};
    View<Node> Icon_Revenge_Timeout{this, "Icon_Revenge_Timeout"};
    View<Node> Icon_Revenge_Revenged{this, "Icon_Revenge_Revenged"};
    View<Node> Select{this, "Select"};
    View<Node> Progress{this, "Progress"};
    View<Slider> MakeResProgress{this, "MakeResProgress"};
    View<Text> Text_Make_LeftTime{this, "Text_Make_LeftTime"};
    View<Text> Text_Make_Hours{this, "Text_Make_Hours"};
    View<Node> Estimated_Max{this, "Estimated_Max"};
    View<Node> Text_Expect_Get{this, "Text_Expect_Get"};
    View<Node> Text_Get_Perfect{this, "Text_Get_Perfect"};
    View<Node> ExpectList{this, "ExpectList"};
    View<Node> ExpectItem{this, "ExpectItem"};
    View<Node> Result{this, "Result"};
    View<Node> Income_Get{this, "Income_Get"};
    View<Node> Lost_Resources{this, "Lost_Resources"};
    View<Node> ResultItem{this, "ResultItem"};
    View<Node> ConvertContent{this, "ConvertContent"};
    View<Node> Convert_Board{this, "Convert_Board"};
    View<Node> Mark_HintNum{this, "Mark_HintNum"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Node> Panel_Rule{this, "Panel_Rule"};
    View<UI_EventExtend> Panel_Rule_Click{this, "Panel_Rule"};
    View<Node> Rule_PopUp{this, "Rule_PopUp"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};
