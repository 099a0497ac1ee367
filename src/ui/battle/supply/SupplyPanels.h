#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/skills/StageSkill.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/state/battle/SkillDraw.h"
#include "services/sdk/KeloSdk.h"

class ItemShow;

/// The details of an offered good, over the supply window. A tap hides them.
class Panel_Item_Supply_DescSAComponent final : public Component {
public:
    void InitInfo(const std::shared_ptr<BaseItemData>& data);

    View<Button> mButton{this, "."};
    View<Node> Bg_Item_Supply_Desc{this, "Bg_Item_Supply_Desc"};
    View<Node> Item_Supply_Pos{this, "Item_Supply_Pos"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Text> Text_Supply_Name{this, "Text_Supply_Name"};
    View<Text> Text_Supply_Type{this, "Text_Supply_Type"};
    View<Text> Text_Supply_Desc{this, "Text_Supply_Desc"};

private:
    void OnCreate() override;
    void ClearViews();

    Handle<ItemShow> item;
    std::vector<Handle<Node>> mTextList;
};

/// A skill the angel gives: its name and icon; the cell is its button.
class Bg_Skill_Item_NSAComponent final : public Component {
public:
    void Show(const StageSkill& skill);

    View<Button> mButton{this, "."};
    View<Text> Text_TMP_SkillName{this, "Text_TMP_SkillName"};
    View<Image> Icon_Skill{this, "Icon_Skill"};
};

/// What a supplier's panel shares: the figure of the art style in use, and what runs when the player has decided.
class SupplyPanel : public Component {
public:
    void SetExitAction(std::function<void()> action) { exitAction = std::move(action); }

    std::function<void()> exitAction;

protected:
    void ShowFigure();
    /// Once: a supply is decided by the first choice.
    void Exit();
    bool IsDecided() const { return mDecided_; }

private:
    bool mDecided_ = false;

protected:
    View<Node> Figure{this, "Figure"};
    View<Node> Figure_En{this, "Figure_En"};
};

/// The angel: one of two stage skills, for free.
class NomarlSupplySAComponent final : public SupplyPanel {
public:
    const StageSkillList& Skills() const { return mSkillList; }
    /// What a tap on the cell of that skill does.
    void Choose(int index);

    StageSkillList mSkillList;
    Handle<Bg_Skill_Item_NSAComponent> Bg_Skill_Item_N2;

private:
    void OnStart() override;
    void SetCellsEnabled(bool enabled);

    View<Bg_Skill_Item_NSAComponent> Bg_Skill_Item_N{this, "Bg_Skill_Item_N"};
};

/// The devil: a stage skill for a fifth of the plane's base maximum HP.
class ArmsDealersSAComponent final : public SupplyPanel {
public:
    bool GetIsDeal() const { return mIsDeal_; }
    void Deal();
    void Refuse();

    std::shared_ptr<StageSkill> devilSkill;
    Handle<Panel_Item_Supply_DescSAComponent> mSkillDesc_;

private:
    void OnStart() override;
    void SetButtonsEnabled(bool enabled);

    bool mIsDeal_ = false;
    View<Text> Text_TMP_Arms{this, "Text_TMP_Arms"};
    View<Button> Bg_Skill_Item_A{this, "Bg_Skill_Item_A"};
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Text> Text_TMP_SkillName{this, "Text_TMP_SkillName"};
    View<Button> Btn_Deal{this, "Btn_Deal"};
    View<Button> Btn_Refuse{this, "Btn_Refuse"};
};

/// The master: a boost of attack or of maximum HP for the rest of the battle, for a ticket or a video.
class VideoSupplySAComponent final : public SupplyPanel {
public:
    int Option() const { return randOption; }
    void MasterExcute();
    void Decline();

    int randOption = 0;

private:
    void OnStart() override;
    void OnDestroy() override;
    void RefreshVideoAdShow();
    void PayForBoost();
    void OnAdEventCallBack(KeloSdk::AdEventType event);
    void SetButtonsEnabled(bool enabled);

    bool mRewarded_ = false;
    /// The boost is paid for and waits for the server's word.
    bool mAsking_ = false;
    View<Node> Bg_Atk_Item{this, "Bg_Atk_Item"};
    View<Text> Text_TMP_AtkDesc{this, "Text_TMP_AtkDesc"};
    View<Node> Bg_Hp_Item{this, "Bg_Hp_Item"};
    View<Text> Text_TMP_HpDesc{this, "Text_TMP_HpDesc"};
    View<Button> Btn_Video{this, "Btn_Video"};
    View<Image> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Button> Btn_Close{this, "Btn_Close"};
};
