/*
 * Shows equipment and stage skills as lists of cells, with a description box for the one tapped.
 * The records are built from the handbook table once and then shared, while ownership is asked
 * again at each fill. A change of page or tab goes through Redraw, which hides the box, fills the
 * visible list afresh and resets its scroll a frame later. A tapped cell calls ShowItemDesc, which
 * fills the box and lets PlaceDescBox put it beside the cell.
 */
#include "ui/hangar/handbook/UI_Handbook.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "framework/localization/Localizer.h"
#include "framework/math/ColorExtension.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/DelayedActions.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "tables/Handbook.h"
#include "ui/hangar/handbook/HandbookCells.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// The list cells are named so, and only they are cleared when a list is filled again.
constexpr std::string_view kCellName = "AABB";

// The values are passed to Links as row numbers of the handbook table, so their order must match
// its rows: the stage skills are read from row 4.
enum CatalogueRow { eWeapons, eArmors, eChips, eWingmen, eStageSkills };

template <class Record>
std::vector<std::shared_ptr<Record>> RecordsOfRow(int row) {
    std::vector<std::shared_ptr<Record>> records;
    for (const DataLinkList& link : Links(tables::Handbook::kTable, row)) {
        // A link that yields no record is left out, so the lists hold no null and FillList may
        // dereference each entry.
        if (auto record = BaseItemData::CreateBaseItem<Record>(link.table, link.row))
            records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

const UI_Handbook::Catalogue& UI_Handbook::GetCatalogue() {
    Catalogue& catalogue = *sCatalogue_;
    if (catalogue.IsInitialData) return catalogue;
    catalogue.WeaponGoodDatas = RecordsOfRow<BaseEquipmentData>(eWeapons);
    catalogue.ArmorGoodDatas = RecordsOfRow<BaseEquipmentData>(eArmors);
    catalogue.MicrochipGoodDatas = RecordsOfRow<BaseEquipmentData>(eChips);
    catalogue.WingmanGoodDatas = RecordsOfRow<BaseEquipmentData>(eWingmen);
    // The four lists above are assigned whole, but this one grows entry by entry and has to start
    // empty.
    catalogue.StageSkills.clear();
    std::vector<std::shared_ptr<StageSkill>> improved;
    for (const DataLinkList& link : Links(tables::Handbook::kTable, eStageSkills)) {
        auto skill = BaseItemData::CreateBaseItem<StageSkill>(link.table, link.row);
        if (!skill) continue;
        skill->SetIsImproved(false);
        if (skill->IsHasImproveInfo()) {
            // The improved mark sits on the object, so the improved form needs a second one made
            // from the same row. Marking the first would turn the normal entry into the improved
            // one.
            if (auto better = BaseItemData::CreateBaseItem<StageSkill>(link.table, link.row)) {
                better->SetIsImproved(true);
                improved.push_back(std::move(better));
            }
        }
        catalogue.StageSkills.push_back(std::move(skill));
    }
    // Skills A, B and C, of which A and C can be improved, end up as A, B, C, improved A, improved
    // C.
    catalogue.StageSkills.insert(catalogue.StageSkills.end(), improved.begin(), improved.end());
    catalogue.IsInitialData = true;
    return catalogue;
}

bool UI_Handbook::IsOwned(const BaseEquipmentData& entry) {
    return Manager<AnalyticsCounters>().IsOwnedItem(entry);
}

bool UI_Handbook::IsOwned(const StageSkill& skill) {
    // The two forms unlock separately, so one skill can stand in the list open in its normal form
    // and locked in its improved one.
    return skill.IsImproved() ? skill.IsUnlockImproved() : skill.IsUnlockNormal();
}

void UI_Handbook::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    Handbook_Item_Desc->GetNode().SetActive(false);
    Handbook_Item_Desc->OnClick.Add(this, [this] { Handbook_Item_Desc->GetNode().SetActive(false); });
    GetCatalogue();
    (*mPageIndex == eSkillPage ? Btn_Skill : Btn_Equip)->SetOnSilently(true);
    const std::array<Handle<Toggle>, 4> tabs{Btn_Weapon, Btn_Armor, Btn_Chip, Btn_Wingman};
    if (*mEquipPageIndex >= 0 && *mEquipPageIndex < static_cast<int>(tabs.size()))
        tabs[*mEquipPageIndex]->SetOnSilently(true);
    // The listeners are added after the toggles have been preset, and the single Redraw at the end
    // fills the list for the opening.
    Btn_Equip->OnValueChanged.Add(this, [this](bool on) {
        // A toggle that goes off reports here too; acting just on the one that goes on fills the
        // list once per switch.
        if (on) PageIndex(eEquipPage);
    });
    Btn_Skill->OnValueChanged.Add(this, [this](bool on) {
        if (on) PageIndex(eSkillPage);
    });
    for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab) {
        tabs[tab]->OnValueChanged.Add(this, [this, tab](bool on) {
            if (on) EquipPageIndex(tab);
        });
    }
    Redraw();
}

void UI_Handbook::PageIndex(int page) {
    // Choosing the page already shown keeps its scroll position and an open description box.
    if (*mPageIndex == page) return;
    *mPageIndex = page;
    Redraw();
}

void UI_Handbook::EquipPageIndex(int tab) {
    if (*mEquipPageIndex == tab) return;
    *mEquipPageIndex = tab;
    Redraw();
}

// Makes one copy of the template for each record under the template's own parent. The record's
// type selects the IsOwned overload and the cell type its Init, so both pages share this code.
template <class Cell, class Record>
void UI_Handbook::FillList(Handle<Node> templateNode, const std::vector<std::shared_ptr<Record>>& records) {
    templateNode->SetActive(false);
    const Handle<Node> container = templateNode->Parent();
    for (const Handle<Node>& child : container->Children()) {
        // The template lives in the same container, so its name must not contain the cell name, or
        // the next fill would destroy it.
        if (child && child->Name().find(kCellName) != std::string::npos) child->Destroy();
    }
    for (const auto& record : records) {
        const Handle<Node> copy = Instantiate(*templateNode, container);
        copy->SetActive(true);
        copy->SetName(std::string(kCellName));
        if (const auto cell = copy->GetComponent<Cell>())
            cell->Init(record, IsOwned(*record), Handle<UI_Handbook>(this));
    }
}

void UI_Handbook::Redraw() {
    // The box belongs to a cell that is about to be destroyed. The current entry is not reset
    // here, which is why ShowItemDesc also asks whether the box is active.
    Handbook_Item_Desc->GetNode().SetActive(false);
    const bool equipment = *mPageIndex == eEquipPage;
    Handbook_Equip.SetActive(equipment);
    Handbook_Skill.SetActive(!equipment);
    const Catalogue& catalogue = GetCatalogue();
    if (equipment) {
        const std::array<const std::vector<std::shared_ptr<BaseEquipmentData>>*, 4> tabs{
            &catalogue.WeaponGoodDatas, &catalogue.ArmorGoodDatas, &catalogue.MicrochipGoodDatas,
            &catalogue.WingmanGoodDatas};
        // An index outside the four tabs falls to the nearest one: 7 shows the wingmen.
        const int tab = std::clamp(*mEquipPageIndex, 0, 3);
        FillList<Handbook_Equip_ItemSAComponent>(Handbook_Equip_Item, *tabs[tab]);
    } else {
        FillList<Handbook_Skill_ItemSAComponent>(Handbook_Skill_Item, catalogue.StageSkills);
    }
    const Handle<ScrollView> shown =
        equipment ? Handle<ScrollView>(ScrollView_Equip) : Handle<ScrollView>(ScrollView_Skill);
    // The action holds the view's handle and not the window, and tests it when it runs, because
    // the window may have closed by then.
    Manager<DelayedActions>().PushActionNextFrame([shown] {
        if (!shown) return;
        shown->StopMovement();
        shown->SetNormalizedPosition(UiAxis::eAxisY, 1.f);
    });
}

void UI_Handbook::ShowItemDesc(const std::shared_ptr<BaseItemData>& entry, bool isOwned, Handle<UiRect> target) {
    // The label for skills exists only as the design's own text, so it is saved before the first
    // piece overwrites it with its description.
    if (mSkillText.empty()) mSkillText = Text_Type->GetText();
    Node& box = Handbook_Item_Desc->GetNode();
    // Pointers are compared, which works because each fill uses the same catalogue objects. The
    // two forms of a skill are different objects, so a tap on the other form moves the box.
    if (entry == mCurrentShowData && box.IsActiveSelf()) {
        box.SetActive(false);
        mCurrentShowData = nullptr;
        return;
    }
    box.SetActive(true);
    mCurrentShowData = entry;
    Text_Name->SetText(entry->mName_());
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(entry)) {
        Handbook_Desc_Equip_Item->GetNode().SetActive(true);
        Handbook_Desc_Skill_Item->GetNode().SetActive(false);
        Handbook_Desc_Equip_Item->Init(piece, isOwned);
        Text_Name->SetColor(
            ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(piece->mQualityType_)));
        Text_Type->SetText(piece->mDescription_());
        std::string text;
        // Wingmen are tested first because their attack figure has its own text, whatever their
        // addition type says.
        if (piece->mGoodType_ == GoodType::eWingman) {
            text = Format(Tips::GetShowText(kWingmanAttackTip), piece->GetAtkValue(0));
        } else if (piece->GetAdditionType() == BaseEquipmentData::AdditionType::eAtk) {
            text = Format(Tips::GetShowText(kAttackTip), piece->GetAtkValue(0));
        } else {
            text = Format(Tips::GetShowText(kHpTip), piece->GetHpValue(0));
        }
        // Only the main line goes through the localizer; the bonus lines are added afterwards as
        // they come.
        text = Localizer::GetARText(text, *Text_Desc);
        for (const ExtraSkill& skill : piece->mExtraSkillList_) text += "\n" + skill.GetFormatDes();
        Text_Desc->SetText(text);
    } else if (const auto skill = std::dynamic_pointer_cast<StageSkill>(entry)) {
        // The name may still have the colour of the last piece shown, so a skill sets white
        // explicitly.
        Text_Name->SetColor(
            ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(QualityType::eWhite)));
        Handbook_Desc_Skill_Item->GetNode().SetActive(true);
        Handbook_Desc_Equip_Item->GetNode().SetActive(false);
        Handbook_Desc_Skill_Item->Init(skill, isOwned);
        Text_Type->SetText(mSkillText);
        Text_Desc->SetText(skill->mDescription_());
    }
    if (target) PlaceDescBox(*target);
}

void UI_Handbook::PlaceDescBox(const UiRect& target) {
    // Half the diagonal between opposite corners: corners at (1, 1) and (5, 3) give (2, 1).
    const auto half = [](const UiRect& rect) {
        const auto corners = rect.WorldCorners();
        return (corners[2] - corners[0]) / 2.f;
    };
    ItemSize = half(target);
    DescBoxSize = half(*Bg_Item_Desc);
    const Vec3 at = target.GetNode().Position();
    // Where the cell lies on the screen, from 0 to 1 each way.
    const Vec2 centre = target.ScreenRect().Center();
    const Vec2 viewport = centre / Screen::kSize;
    Vec3 place = at;
    // The two half heights make box and cell touch without overlapping. A cell at y 3 in the upper
    // half, with halves 2 and 0.5, puts the box's centre at 0.5.
    place.y = viewport.y > 0.5f ? at.y - DescBoxSize.y - ItemSize.y : at.y + DescBoxSize.y + ItemSize.y;
    // The lean slides the box against the cell's distance from the middle. With half widths 4 and
    // 1, the box's centre is 3 to the right of a cell just past the middle, level with it at 0.75,
    // and 3 to the left at the right edge.
    const float lean = 3.f * (viewport.x - 0.5f) * DescBoxSize.x;
    place.x = viewport.x > 0.5f ? at.x + DescBoxSize.x - ItemSize.x - lean : at.x + ItemSize.x - DescBoxSize.x - lean;
    // Near an edge the rule above would push the box off the screen: it stays whole on it.
    if (const auto screen = Handbook_Item_Desc->GetComponent<UiRect>()) {
        const auto corners = screen->WorldCorners();
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow. A box wider than the screen is then aligned with the first
        // corner.
        place.x = std::clamp(place.x, corners[0].x + DescBoxSize.x,
                             std::max(corners[0].x + DescBoxSize.x, corners[2].x - DescBoxSize.x));
        place.y = std::clamp(place.y, corners[0].y + DescBoxSize.y,
                             std::max(corners[0].y + DescBoxSize.y, corners[2].y - DescBoxSize.y));
    }
    Bg_Item_Desc->GetNode().SetPosition(place);
}

void UI_Handbook::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Handbook::OnDisposed() {
    // The window was registered under its node's handle and is removed under the same one. The key
    // control may already be gone at this point, hence the test.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Handbook, UI_WindowBase);
