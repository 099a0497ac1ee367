/*
 * Gives the item views their common look. Pictures go on in two steps: a glyph or frame is set at
 * once, then a loader gets a callback from Into that replaces it if a sprite comes. The text
 * helpers fetch a label's pattern, localized or its own, for Format to fill.
 * EquipmentPicture::Draw joins the picture steps for a piece of equipment and works on views that
 * are used again, so it undoes what an earlier piece left.
 */
#include "ui/widgets/items/ItemLook.h"

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/LayoutGroup.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "data/items/QualityData.h"
#include "engine/assets/Assets.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "game/session/Counts.h"
#include "game/sync/EquipmentCatalogue.h"

namespace ItemLook {
namespace {

// Single types are matched first and ranges after them. The ranges compare the enum's numbers, so
// they rest on its order: a type added between the ends of a range takes that range's glyph unless
// it has a case of its own.
std::string_view GlyphOfItem(ItemType type) {
    const int row = static_cast<int>(type);
    switch (type) {
        case ItemType::eGold:
        case ItemType::eGold_Hour:
            return "Gold";
        case ItemType::eDiamond:
            return "Gem";
        case ItemType::ePower:
        case ItemType::ePowerAddItem:
            return "Energy";
        case ItemType::eKeyGood:
        case ItemType::eKeyEpic:
        case ItemType::eKeyEpicTen:
            return "Key";
        case ItemType::eExp:
        case ItemType::eExpGem:
            return "Exp";
        case ItemType::eBronzeChest:
        case ItemType::eGoldChest:
        case ItemType::eChristmasStocking:
            return "Chest";
        case ItemType::eMaterialWeapon:
            return "Weapon";
        case ItemType::eMaterialAmor:
            return "Armor";
        case ItemType::eMaterialChip:
            return "Chip";
        case ItemType::eMaterialWingman:
            return "Wingman";
        case ItemType::eMaterialPlane:
            return "Plane";
        case ItemType::eMaterialSkillEq:
            return "Skill";
        case ItemType::eRandMaterialPilot:
            return "Pilot";
        case ItemType::eMovieTicket:
        case ItemType::eLottoTicket:
        case ItemType::eRemakeCard:
        case ItemType::eSelfSelectCard:
        case ItemType::eTrialFieldUpgradeCard:
        case ItemType::eTrialFieldTicket:
        case ItemType::eDiscountsCard_Discount:
        case ItemType::eHonorCard_Discount:
            return "Card";
        default:
            break;
    }
    if (row >= static_cast<int>(ItemType::eMaterialPilot0) && row <= static_cast<int>(ItemType::eMaterialPilot6))
        return "Pilot";
    // eRandHomeLandMaterial is kept out of the crystals by name and goes on to the checks below.
    if (row >= static_cast<int>(ItemType::eRandCrystalLv1) && row <= static_cast<int>(ItemType::eRandCrystalNoAtkLv4) &&
        type != ItemType::eRandHomeLandMaterial)
        return "Crystal";
    if (row >= static_cast<int>(ItemType::eRandCannon_White) && row <= static_cast<int>(ItemType::eRandCannon_Orange))
        return "Cannon";
    // Two separate runs of types share the chest: the random equipment 1 to 6, and the random
    // skill equipment up to eRandEquipEnd.
    if ((row >= static_cast<int>(ItemType::eRandEquip1) && row <= static_cast<int>(ItemType::eRandEquip6)) ||
        (row >= static_cast<int>(ItemType::eRandEquipSkillWhite) && row <= static_cast<int>(ItemType::eRandEquipEnd)))
        return "Chest";
    return "Item";
}

std::string_view GlyphOfGoods(GoodType type) {
    switch (type) {
        case GoodType::eWeapon:
            return "Weapon";
        case GoodType::eAmor:
            return "Armor";
        case GoodType::eMicrochip:
            return "Chip";
        case GoodType::eWingman:
            return "Wingman";
        case GoodType::eSkillEq:
            return "Skill";
        default:
            return "Item";
    }
}

}  // namespace

std::string GlyphOf(const BaseItemData& record) {
    // Stays for a record of none of the classes below. The checks are not exclusive, so if two
    // match, the later one wins. A weapon piece ends as "Icons/Glyphs[Weapon]".
    std::string_view glyph = "Item";
    if (const auto* item = dynamic_cast<const ItemData*>(&record)) glyph = GlyphOfItem(item->mItemType_);
    if (const auto* piece = dynamic_cast<const BaseEquipmentData*>(&record)) glyph = GlyphOfGoods(piece->mGoodType_);
    if (dynamic_cast<const CrystalData*>(&record)) glyph = "Crystal";
    if (dynamic_cast<const HomelandCannonData*>(&record)) glyph = "Cannon";
    if (dynamic_cast<const PlaneItemData*>(&record)) glyph = "Plane";
    if (dynamic_cast<const PilotItemData*>(&record)) glyph = "Pilot";
    return Format("Icons/Glyphs[{0}]", glyph);
}

void ShowGlyph(Image& image, std::string_view glyph) {
    image.SetSprite(Assets::Load<Sprite>(glyph));
    // Into leaves this setting alone, so the picture that replaces the glyph is not stretched
    // either.
    image.SetPreserveAspect(true);
}

// The first class that matches decides. Equipment answers with the quality that takes its suit
// into account, and a record of none of these four classes counts as white.
QualityType QualityOf(const BaseItemData& record) {
    if (const auto* item = dynamic_cast<const ItemData*>(&record)) return item->mQualityType_;
    if (const auto* piece = dynamic_cast<const BaseEquipmentData*>(&record)) return piece->mQualityTypeIncludeSuit_();
    if (const auto* crystal = dynamic_cast<const CrystalData*>(&record)) return crystal->mQualityType_;
    if (const auto* cannon = dynamic_cast<const HomelandCannonData*>(&record)) return cannon->mQualityType_;
    return QualityType::eWhite;
}

void ShowQualityFrame(Image& image, QualityType quality) {
    // A record without a quality gets the white frame, so BackFramePath is never asked for eNone.
    if (quality == QualityType::eNone) quality = QualityType::eWhite;
    image.SetSprite(Assets::Load<Sprite>(EquipmentCatalogue::BackFramePath(quality)));
}

void ShowRewardFrame(Image& image, const BaseItemData& record) {
    const auto* plane = dynamic_cast<const PlaneItemData*>(&record);
    // A plane's frame comes from its own data; a plane item without that data falls through to the
    // frame by quality.
    if (plane && plane->GetPlaneData()) {
        plane->GetPlaneData()->GetQualityBgImg(Into(Handle<Image>(&image)));
        return;
    }
    ShowQualityFrame(image, QualityOf(record));
}

// Makes the callback that the loaders fill an image through. It holds a handle and checks it when
// called, so it may run after this call has returned. The native size and the turning on of the
// node happen only when a sprite comes: a hidden image stays hidden without one.
std::function<void(std::shared_ptr<Sprite>)> Into(Handle<Image> image, bool nativeSize, bool show) {
    return [image, nativeSize, show](std::shared_ptr<Sprite> sprite) {
        // Some loaders answer with nothing while their atlas is missing: the sign of the kind stays then.
        if (!image || !sprite) return;
        image->SetSprite(std::move(sprite));
        if (nativeSize) image->SetNativeSize();
        if (show) image->GetNode().SetActive(true);
    };
}

void PlaceAtCentre(Node& node) {
    node.SetActive(true);
    node.SetLocalScale(Vec3(1.f));
    // A view that its parent's layout lines up keeps the anchors that the layout gave it: anchored anew at the centre,
    // with the layout's offset kept, it would sit half its parent's size off its place until the next layout.
    if (LayoutGroup::Places(node)) return;
    if (const auto rect = node.GetComponent<UiRect>()) {
        // Read before the anchors change and set again after, because a rect whose anchors are
        // apart takes its size from them.
        const Vec2 size = rect->Size();
        rect->SetAnchors(Anchors::At({0.5f, 0.5f}));
        rect->SetSize(size);
    }
}

std::string FormatOf(const Handle<Text>& label) {
    // An empty text means there is no pattern. ForgeEquipView::DrawLevel takes it as not read yet
    // and asks again at the next draw.
    if (!label) return {};
    // A label without a key has its localized component only to be aligned right to left.
    if (const auto localized = label->GetComponent<LocalizerUITextGUI>();
        localized && !localized->LocalizerTextID().empty())
        return localized->GetLocalizeredText();
    return label->Pattern();
}

// Chooses between the localized text and the label's own pattern as FormatOf does, but the
// localized wording depends on the count, so the result must not be kept for another count.
std::string CountedFormatOf(const Handle<Text>& label, int count) {
    if (!label) return {};
    if (const auto localized = label->GetComponent<LocalizerUITextGUI>();
        localized && !localized->LocalizerTextID().empty())
        return localized->GetCountedText(count);
    return label->Pattern();
}

void ShowCount(const Handle<Text>& label, int count) {
    // The words agree with the count; the figure is written as every count is.
    if (label) label->SetText(Format(CountedFormatOf(label, count), Counts::CountText(count)));
}

std::string ShortOf(std::string_view format, std::string_view held) {
    std::string marked(format);
    // Only the first place is marked, and a format without it comes back unchanged. The
    // placeholder stays inside the colour tags, so this must run before Format: "{0}/{1}" with
    // "{0}" gives "<color=#FF0000>{0}</color>/{1}".
    if (const size_t at = marked.find(held); at != std::string::npos)
        marked.replace(at, held.size(), "<color=#FF0000>" + std::string(held) + "</color>");
    return marked;
}

std::string ShortOfFormat(std::string_view format) {
    // A pattern without a second value cannot show what is held against what is needed, so a fixed
    // one with three values replaces it. Filled with Gold, 5 and 20, it reads "Gold: 5/20", with
    // the 5 in red. Callers must therefore be ready to pass three values.
    if (format.find("{1}") == std::string_view::npos) return "{0}: <color=#FF0000>{1}</color>/{2}";
    return ShortOf(format, "{1}");
}

}  // namespace ItemLook

// Each handle may be empty, and its part is then skipped, so views with fewer pictures can use the
// same steps.
void ItemLook::EquipmentPicture::Draw(const BaseEquipmentData& piece) const {
    const auto& catalogue = Running<EquipmentCatalogue>();
    // One quality, with the suit taken into account, colours both the frame and the back of the
    // slot's mark.
    const QualityType quality = piece.mQualityTypeIncludeSuit_();
    if (back) {
        ShowQualityFrame(*back, quality);
        catalogue.GetBackIconByType(quality, Into(back));
    }
    if (typeBack) catalogue.GetTypeBackIconByType(quality, Into(typeBack));
    if (type) {
        ShowGlyph(*type, GlyphOf(piece));
        catalogue.GetTypeIconByType(piece.mGoodType_, Into(type));
    }
    // Suits count from 1, so 0 or less means none.
    if (piece.mSuitIndex_ < 1) {
        if (suitBack) suitBack->GetNode().SetActive(false);
        // Takes off the material that the other branch gives to suit pieces, which a view used
        // before may still wear.
        if (icon) icon->SetMaterial(nullptr);
    } else {
        if (suitBack) suitBack->GetNode().SetActive(true);
        if (suit) catalogue.GetSuitIconByIndex(piece.mSuitIndex_, Into(suit));
        if (icon) {
            icon->SetMaterial(
                GameProtoObjectsManager::GetInstance()->GetProtoObject<Material>("GPO_Custom_UI_UI_ChangeColor"));
        }
    }
    // Without the main icon nothing more is drawn, not even in a skill picture that the view has.
    if (!icon) return;
    // The sign of the slot shows at once; the piece's own picture replaces it when it has one.
    const bool skill = piece.mGoodType_ == GoodType::eSkillEq && skillIcon;
    // A skill module uses its own picture only where the view has one; elsewhere it is drawn in
    // the main icon like other pieces.
    const Handle<Image> target = skill ? skillIcon : icon;
    ShowGlyph(*target, GlyphOf(piece));
    // An earlier piece may have hidden this node, and the glyph has to show before, or without, a
    // loaded picture.
    target->GetNode().SetActive(true);
    if (skill) {
        // Only one of the two pictures shows at a time, and each branch hides the other's, since
        // the view may have shown the other sort before.
        icon->GetNode().SetActive(false);
        piece.GetIcon(Into(skillIcon, false, true));
        // The skill's background gets no glyph first: its node is turned on by the callback, once
        // a sprite comes.
        if (skillBg) piece.GetSkillBack(Into(skillBg, false, true));
    } else {
        if (skillBg) skillBg->GetNode().SetActive(false);
        if (skillIcon) skillIcon->GetNode().SetActive(false);
        piece.GetIcon(Into(icon, false, true));
    }
}
