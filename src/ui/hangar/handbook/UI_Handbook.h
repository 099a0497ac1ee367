#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class BaseEquipmentData;
class StageSkill;
class Handbook_Desc_Equip_ItemSAComponent;
class Handbook_Desc_Skill_ItemSAComponent;

/// The hangar's collection book: every piece of equipment and every stage skill, in its normal and improved form,
/// with a lock on those never held or not yet unlocked, and a description beside the one tapped. It changes nothing,
/// and reopens on the page and tab where it was left.
class UI_Handbook final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Handbook";
    enum Page { eEquipPage = 0, eSkillPage = 1 };
    /// The texts of an entry's main figure.
    static constexpr int kHpTip = 0;
    static constexpr int kAttackTip = 1;
    static constexpr int kWingmanAttackTip = 3;

    struct Catalogue {
        bool IsInitialData = false;
        std::vector<std::shared_ptr<BaseEquipmentData>> WeaponGoodDatas, ArmorGoodDatas, MicrochipGoodDatas,
            WingmanGoodDatas;
        /// The normal versions in the table's order, then the improved ones.
        std::vector<std::shared_ptr<StageSkill>> StageSkills;
    };
    static const Catalogue& GetCatalogue();

    void Init() override;
    int PageIndex() const { return *mPageIndex; }
    void PageIndex(int page);
    int EquipPageIndex() const { return *mEquipPageIndex; }
    void EquipPageIndex(int tab);
    /// Opens the box beside the cell, moves it to another, or closes it for the same one.
    void ShowItemDesc(const std::shared_ptr<BaseItemData>& entry, bool isOwned, Handle<UiRect> target);

    const std::shared_ptr<BaseItemData>& CurrentShowData() const { return mCurrentShowData; }
    static bool IsOwned(const BaseEquipmentData& entry);
    static bool IsOwned(const StageSkill& skill);

private:
    void OnDisposed() override;
    void Redraw();
    template <class Cell, class Record>
    void FillList(Handle<Node> templateNode, const std::vector<std::shared_ptr<Record>>& records);
    void PlaceDescBox(const UiRect& target);
    void CloseWindow();

    static inline PerRun<Catalogue> sCatalogue_;
    static inline PerRun<int> mPageIndex{0};
    static inline PerRun<int> mEquipPageIndex{0};
    std::shared_ptr<BaseItemData> mCurrentShowData;
    Vec3 ItemSize{};
    Vec3 DescBoxSize{};
    std::string mSkillText;
    bool mBuilt_ = false;

    View<Toggle> Btn_Equip{this, "Btn_Equip"};
    View<Toggle> Btn_Skill{this, "Btn_Skill"};
    View<Toggle> Btn_Weapon{this, "Btn_Weapon"};
    View<Toggle> Btn_Armor{this, "Btn_Armor"};
    View<Toggle> Btn_Chip{this, "Btn_Chip"};
    View<Toggle> Btn_Wingman{this, "Btn_Wingman"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Panel{this, "Panel"};
    View<Node> Handbook_Equip{this, "Handbook_Equip"};
    View<Node> Handbook_Skill{this, "Handbook_Skill"};
    View<ScrollView> ScrollView_Equip{this, "ScrollView_Equip"};
    View<ScrollView> ScrollView_Skill{this, "ScrollView_Skill"};
    View<Node> Handbook_Equip_Item{this, "Handbook_Equip_Item"};
    View<Node> Handbook_Skill_Item{this, "Handbook_Skill_Item"};
    View<Button> Handbook_Item_Desc{this, "Handbook_Item_Desc"};
    View<UiRect> Bg_Item_Desc{this, "Handbook_Item_Desc/Bg_Item_Desc"};
    View<Text> Text_Name{this, "Handbook_Item_Desc/Bg_Item_Desc/Text_Name"};
    View<Text> Text_Type{this, "Handbook_Item_Desc/Bg_Item_Desc/Text_Type"};
    View<Text> Text_Desc{this, "Handbook_Item_Desc/Bg_Item_Desc/Text_Desc"};
    View<Handbook_Desc_Equip_ItemSAComponent> Handbook_Desc_Equip_Item{
        this, "Handbook_Item_Desc/Bg_Item_Desc/Handbook_Desc_Equip_Item"};
    View<Handbook_Desc_Skill_ItemSAComponent> Handbook_Desc_Skill_Item{
        this, "Handbook_Item_Desc/Bg_Item_Desc/Handbook_Desc_Skill_Item"};
};
