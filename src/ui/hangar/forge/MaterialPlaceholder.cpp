/*
 * Paints a needed material, greyed, into one of a window's two slots. The images are found by name
 * in the window, EquipmentPicture draws the piece into them, and then either the skill pair or the
 * plain icon is left visible.
 */
#include "ui/hangar/forge/MaterialPlaceholder.h"

#include <array>

#include "data/equipment/BaseEquipmentData.h"
#include "framework/ui/display/UI_Gray.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The images of one slot's placeholder, by name.
struct PlaceholderNames {
    const char* back;
    const char* typeBack;
    const char* type;
    const char* skillIcon;
    const char* skillBg;
    const char* icon;
};

// Row 0 belongs to slot 1, hence the `which - 1` below; the range check goes by this array's size.
constexpr std::array<PlaceholderNames, 2> kSlots{{
    {"MtEquip1", "MtEquip_EquipType1", "MtEquip_TypeIcon1", "MtEquip_SkillIcon1", "MtEquip_SkillBg1", "MtEquip_Icon1"},
    {"MtEquip2", "MtEquip_EquipType2", "MtEquip_TypeIcon2", "MtEquip_SkillIcon2", "MtEquip_SkillBg2", "MtEquip_Icon2"},
}};

}  // namespace

void DrawMaterialPlaceholder(Node& window, const BaseEquipmentData& piece, int which) {
    if (which < 1 || which > static_cast<int>(kSlots.size())) return;
    const PlaceholderNames& names = kSlots[static_cast<size_t>(which - 1)];
    // A missing node or image gives null, which the loops below skip.
    const auto image = [&](const char* name) -> Handle<Image> {
        const Handle<Node> node = window.FindDescendant(name);
        return node ? node->GetComponent<Image>() : nullptr;
    };
    const bool skill = piece.mGoodType_ == GoodType::eSkillEq;
    const Handle<Image> back = image(names.back);
    const Handle<Image> typeBack = image(names.typeBack);
    const Handle<Image> type = image(names.type);
    const Handle<Image> skillIcon = image(names.skillIcon);
    const Handle<Image> skillBg = image(names.skillBg);
    const Handle<Image> icon = image(names.icon);
    ItemLook::EquipmentPicture{
        back, typeBack, type, {}, {}, skill ? nullptr : icon, skill ? skillBg : nullptr, skill ? skillIcon : nullptr}
        .Draw(piece);
    // Visibility is set both ways, since the slot may have shown a piece of the other sort before.
    for (const Handle<Image>& shown : {skillIcon, skillBg})
        if (shown) shown->GetNode().SetActive(skill);
    if (icon) icon->GetNode().SetActive(!skill);
    for (const Handle<Image>& grey : {back, typeBack, type, skillIcon, skillBg, icon}) {
        if (!grey) continue;
        // An existing UI_Gray is used again, so repeated draws do not pile up components.
        const Handle<UI_Gray> gray =
            grey->GetComponent<UI_Gray>() ? grey->GetComponent<UI_Gray>() : grey->GetNode().AddComponent<UI_Gray>();
        gray->SetGray(true);
    }
}
