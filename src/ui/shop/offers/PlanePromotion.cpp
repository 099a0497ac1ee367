/*
 * Sells fighter planes bundled with rewards, through pack cells, a promotion window with a live
 * model view and an older scrolling list. Both windows walk the same table of plane and pack pairs
 * and leave out planes the player owns. In the promotion window, a toggle passes its plane's data
 * index to the selection step, which redraws the details, loads the model and picks the matching
 * product by list position. A payment answer makes either window check ownership again, hide what
 * is now owned and close when nothing is left. Cells need their data before OnStart, which does
 * nothing without it.
 */
#include "ui/shop/offers/PlanePromotion.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "services/animation/BindAudioSource.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kStageSkillTable = 15;
// Sorting order the promotion window must stay below; Init compares its canvas with this value and
// passes it on when the other windows are reordered.
constexpr int kHighestOrder = 90;
constexpr std::string_view kShowCategory = "click_plane_promotion";

// Goes through the pay id, so a product whose pay id is unknown gives -1.
int TypeOf(const ChargePointInfo& charge) {
    return offer::ChargeTypeOf(charge.payID);
}

// True when the type equals either value. The eNone test keeps a call with one pack type from also
// matching eNone by way of the default argument.
bool Is(int type, ChargeType a, ChargeType b = ChargeType::eNone) {
    return type == static_cast<int>(a) || (b != ChargeType::eNone && type == static_cast<int>(b));
}

/// "x{0}" for a plain item with a count; nothing otherwise.
void ShowCount(Text* label, const BaseItemData& data) {
    if (!label) return;
    // Hidden before any check, so a reused cell doesn't keep the count of its former reward. A
    // count of 1 is still shown; only zero, negative counts and rewards that aren't ItemData leave
    // the label hidden.
    label->GetNode().SetActive(false);
    const auto* item = dynamic_cast<const ItemData*>(&data);
    if (!item || item->mCount_ <= 0) return;
    label->SetText(Counts::TileCountText(item->mCount_));
    label->GetNode().SetActive(true);
}

void SetLocalY(Node& node, float y) {
    Vec3 at = node.LocalPosition();
    at.y = y;
    node.SetLocalPosition(at);
}

bool Owns(PlaneType plane) {
    return Running<Roster>().IsPlaneGot(plane);
}

}  // namespace

namespace plane_promotion {

// The order here is the order in which both windows build their cells, so the first unowned plane
// with a product is the one shown by default. The table holds one pack type per plane, without the
// Off variants that the pack cells also recognise.
const std::array<Row, 5>& Rows() {
    static const std::array<Row, 5> rows{{
        {PlaneType::PlaneMagicMirror, ChargeType::eMirrorkFighterPack, "buy_shop_mirror"},
        {PlaneType::PlaneSage, ChargeType::eSageFighterPack, "buy_shop_elder"},
        {PlaneType::PlaneLightWing, ChargeType::eLightFighterPack, "buy_shop_bright"},
        {PlaneType::PlaneDarkblade, ChargeType::eDarkFighterPack, "buy_shop_dark"},
        {PlaneType::PlaneGrey, ChargeType::eFighterPack, "buy_shop_grey"},
    }};
    return rows;
}

// Linear search over the table. A type that stands in no row gives an empty view, which the
// payment listener takes as nothing to track.
std::string_view CategoryOf(int chargeType) {
    for (const Row& row : Rows())
        if (chargeType == static_cast<int>(row.pack)) return row.category;
    return {};
}

// Puts the glyph up first and then requests the real picture. Planes use their gift picture
// instead of the ordinary icon. The result tells the caller whether a plane was drawn, which needs
// both the type tag and the cast to agree.
bool ShowRewardIcon(Handle<Image> icon, const BaseItemData& item) {
    ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(item));
    const auto* plane =
        item.mBaseItemType_ == BaseItemType::ePlaneItem ? dynamic_cast<const PlaneItemData*>(&item) : nullptr;
    if (plane) {
        plane->GetGiftShowIcon(ItemLook::Into(icon));
    } else {
        item.GetIcon(ItemLook::Into(icon));
    }
    return plane != nullptr;
}

// Shared set-up of a plane toggle: wires the selection callback and requests the quality and plane
// pictures. Each widget may be null and is then skipped; without a plane nothing is wired or
// drawn.
void WirePlaneToggle(Component& owner, Toggle* toggle, const std::shared_ptr<PlayerPlaneData>& plane,
                     const std::function<void(int)>& selected, Image* qualityBg, Image* qualityIcon, Image* icon,
                     bool nativeSize) {
    if (!plane) return;
    if (toggle) {
        // The cell owns both the plane and the callback, so they outlive the listener that it owns.
        toggle->OnValueChanged.Add(&owner, [&plane, &selected](bool on) {
            // Switching off is ignored, so moving from one toggle to another reports just the
            // newly chosen plane, by its data index.
            if (on && selected && plane) selected(plane->mDataIndex_);
        });
    }
    if (qualityBg) plane->GetQualityBgImg(ItemLook::Into(Handle<Image>(qualityBg)));
    if (qualityIcon) plane->GetQualityIcon(ItemLook::Into(Handle<Image>(qualityIcon)));
    if (!icon) return;
    // Without native size the sprite goes into the image as it is laid out; the path below also
    // resizes the image to the sprite.
    if (!nativeSize) return plane->GetUnLockedIcon(ItemLook::Into(Handle<Image>(icon)));
    const Handle<Image> target(icon);
    plane->GetUnLockedIcon([target](std::shared_ptr<Sprite> sprite) {
        // The image is held by handle and tested when the sprite arrives, because it may have been
        // destroyed by then; a missing sprite leaves the image as it was.
        if (!target || !sprite) return;
        target->SetSprite(sprite);
        target->SetNativeSize();
    });
}

}  // namespace plane_promotion

// The pack cells' rewards.

void PlanePack_ItemSAComponent::InitWithItemData(std::shared_ptr<BaseItemData> data) {
    mItemData_ = std::move(data);
    if (!mItemData_) return;
    if (Img_Icon) {
        const Handle<Image> icon(Img_Icon.Get());
        // A plane's picture sits at y 0 and any other reward's at y 10; x and z stay as laid out.
        SetLocalY(icon->GetNode(), plane_promotion::ShowRewardIcon(icon, *mItemData_) ? 0.f : 10.f);
    }
    ShowCount(Text_Count.Get(), *mItemData_);
}

void PlanePack_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ PlanePack_ItemSAComponent:]{0}", text);
}

void PlanePromotion_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ PlanePromotion_ItemSAComponent:]{0}", text);
}

// The pack cells.

void PlanePackCellBase::InitWithData(std::shared_ptr<ChargePointInfo> charge) {
    // Just stores the product. It has to be set before OnStart, which draws and wires the cell
    // from it.
    mChargeInfo = std::move(charge);
}

// Draws the whole cell once from its product. Without a product it returns before the buy button
// and the price listener are wired, so a product set later would not bring the cell to life.
void PlanePackCellBase::OnStart() {
    if (!mChargeInfo) return;
    const int t = TypeOf(*mChargeInfo);
    // Four of the planes have a normal and an Off pack that look alike here; the mirror pack has a
    // single type. At most one flag is expected to hold, and it selects the artwork below.
    const bool grey = Is(t, ChargeType::eFighterPack, ChargeType::eFighterPackOff);
    const bool dark = Is(t, ChargeType::eDarkFighterPack, ChargeType::eDarkFighterPackOff);
    const bool light = Is(t, ChargeType::eLightFighterPack, ChargeType::eLightFighterPackOff);
    const bool sage = Is(t, ChargeType::eSageFighterPack, ChargeType::eSageFighterPackOff);
    const bool mirror = Is(t, ChargeType::eMirrorkFighterPack);
    Img_FightShow_Grey.SetActive(grey);
    Img_FightShow_Dark.SetActive(dark);
    Img_FightShow_Light.SetActive(light);
    Img_FightShow_Sage.SetActive(sage);
    Img_FightShow_Walker.SetActive(mirror);
    // Grey has no background of its own in this group, so a grey pack leaves all four switched
    // off.
    Bg_PlanePack2.SetActive(dark);
    Bg_PlanePack3.SetActive(light);
    Bg_PlanePack4.SetActive(sage);
    Bg_PlanePack5.SetActive(mirror);
    Img_PlanePack_Offer_1.SetActive(!mirror);
    Img_PlanePack_Offer_New.SetActive(mirror);
    Node* const cellTemplate = RewardTemplate();
    // The template is dressed before the row is filled, so every copy made from it carries the
    // right Bg_PackItem2 state. The child is reached through the component when there is one, else
    // by its node name.
    if (cellTemplate) {
        if (const auto item = cellTemplate->GetComponent<PlanePack_ItemSAComponent>())
            item->Bg_PackItem2.SetActive(!grey);
        else if (const auto back = cellTemplate->FindDescendant("Bg_PackItem2"))
            back->SetActive(!grey);
    }
    offer::ShowPrice(*mChargeInfo, Text_Price.Get(), Text_OriginalPrice.Get(), Price_Group.Get());
    if (cellTemplate) {
        mRewardCells_ = offer::FillRow(*cellTemplate, mChargeInfo->rewards,
                                       [](Node& cell, const std::shared_ptr<BaseItemData>& reward) {
                                           if (const auto drawn = cell.GetComponent<PlanePack_ItemSAComponent>())
                                               drawn->InitWithItemData(reward);
                                       });
    }
    // Runs after the product check above, which is why the overrides use mChargeInfo without
    // testing it.
    DrawTexts();
    if (Button* const buy = BuyButton()) buy->OnClick.Add(this, [this] { Buy(); });
    // Draws the prices again when refreshed price information is announced; the rest of the cell
    // stays as it is.
    UI_Manager::Listen(this, "KeloSdk_RefreshChargePriceInfo", [this](const std::string&) {
        if (mChargeInfo) offer::ShowPrice(*mChargeInfo, Text_Price.Get(), Text_OriginalPrice.Get(), Price_Group.Get());
    });
}

void PlanePackCellBase::Buy() const {
    if (mChargeInfo) offer::BuyChargePoint(*mChargeInfo);
}

void PlanePackCellBase::ShowLog(std::string_view text) const {
    Log::Info("[ {0}:]{1}", TypeName(typeid(*this)), text);
}

void PlanePackSAComponent::DrawTexts() {
    if (Text_Title) Text_Title->SetText(mChargeInfo->name());
    // The true argument writes counts only above one, so one plane and two of an item read as
    // "plane, item x2".
    if (Text_PlanePack_Desc) Text_PlanePack_Desc->SetText(offer::RewardDescription(mChargeInfo->rewards, true));
}

void PlanePromotionSAComponent::DrawTexts() {
    if (Text_PlanePack_Desc) Text_PlanePack_Desc->SetText(mChargeInfo->name());
}

// The promotion window's cells.

void PlanePromotionNew_ItemSAComponent::InitWithData(std::shared_ptr<BaseItemData> data, ChargeType charge) {
    // Also called again on cells already in use, so every background and both icon nodes are set
    // each time rather than only switched on. The backgrounds follow the pack type and are set
    // even when the reward is null; the icon and count then keep their former state.
    mData_ = std::move(data);
    Bg_PackItem_1.SetActive(charge == ChargeType::eMirrorkFighterPack);
    Bg_PackItem_2.SetActive(charge == ChargeType::eSageFighterPack);
    Bg_PackItem_3.SetActive(charge == ChargeType::eLightFighterPack);
    Bg_PackItem_4.SetActive(charge == ChargeType::eDarkFighterPack);
    Bg_PackItem_5.SetActive(charge == ChargeType::eFighterPack);
    if (!mData_) return;
    const bool plane = mData_->mBaseItemType_ == BaseItemType::ePlaneItem;
    Icon_Plane.SetActive(plane);
    Icon_Item.SetActive(!plane);
    if (Image* const icon = plane ? Icon_Plane.Get() : Icon_Item.Get()) {
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(*mData_));
        mData_->GetIcon(ItemLook::Into(Handle<Image>(icon)));
    }
    ShowCount(Text_Count.Get(), *mData_);
}

void PlanePromotionNew_ItemSAComponent::OnStart() {
    if (SrcButton) SrcButton->OnClick.Add(this, [this] { OnClick(); });
}

void PlanePromotionNew_ItemSAComponent::OnClick() const {
    if (!mData_) return;
    // Planes are told by their type tag, items and equipment by their class. What passes none of
    // these tests is tried as a crystal, and any other reward ignores the click.
    if (mData_->mBaseItemType_ == BaseItemType::ePlaneItem || dynamic_cast<const ItemData*>(mData_.get()) ||
        dynamic_cast<const BaseEquipmentData*>(mData_.get())) {
        offer::OpenRewardDetail(mData_, offer::PlaneDetail::eOwnRecord);
        return;
    }
    if (const auto crystal = std::dynamic_pointer_cast<CrystalData>(mData_)) {
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(UI_CrystalCore_Popup::kName))
            popup->InitWithData(crystal, true, -1);
    }
}

void PlanePromotionNew_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ PlanePromotionNew_ItemSAComponent:]{0}", text);
}

void PlanePromotionNew_PlaneItemSAComponent::InitWithData(std::shared_ptr<PlayerPlaneData> plane,
                                                          std::function<void(int)> selected) {
    mPlaneData = std::move(plane);
    selectedAction = std::move(selected);
}

void PlanePromotionNew_PlaneItemSAComponent::OnStart() {
    if (!mPlaneData) return;
    plane_promotion::WirePlaneToggle(*this, SrcToggle.Get(), mPlaneData, selectedAction, Bg_PlaneType.Get(),
                                     Icon_PlaneType.Get(), Icon_Plane.Get(), false);
    // Comes after the listener is wired, so that switching on the currently selected plane's
    // toggle reaches selectedAction and the window draws that plane.
    if (SrcToggle) SrcToggle->SetOn(mPlaneData->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
}

void PlanePromotionNew_PlaneItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ PlanePromotionNew_PlaneItemSAComponent:]{0}", text);
}

// The promotion window.

void UI_OfferGift_PlanePromotion_1::Init() {
    // A canvas at order 95, for example, drops to 89 and the other windows are told to reorder
    // with 90 as the limit; a canvas at 80 is left alone.
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() >= kHighestOrder) {
        canvas->SetSortingOrder(kHighestOrder - 1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestOrder);
    }
    offer::WireClose(*this, {Btn_Back.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::ePlain, false));
    if (Btn_PayBuy)
        Btn_PayBuy->OnClick.Add(this, [this] {
            if (curChargeInfo) offer::BuyChargePoint(*curChargeInfo);
        });
    // An unreadable pay id ends the handling here. A readable one refreshes the list even if it
    // belongs to some other product, since the refresh relies on ownership and not on the id.
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        const auto payId = offer::StrictPayId(text);
        if (!payId) return;
        if (const auto category = plane_promotion::CategoryOf(offer::ChargeTypeOf(*payId)); !category.empty())
            offer::Track(category, "");
        RefreshPlanePromotionItems();
    });
    const SceneRegistry& scene = Manager<SceneRegistry>();
    // Looked up before the plane list is built, because the model routine places its model under
    // this node and places nothing without it.
    mPlaneObj_Select = scene.GetRegisterGameObject("PlaneObj_select");
    if (const auto equip = scene.GetRegisterGameObject("PlaneObj_equip")) equip->SetActive(false);
    // Hides the reward template itself; RefreshChargeInfo copies it and activates each copy.
    PlanePromotionNew_Item.SetActive(false);
    PlaceModelView();
    InitPlaneItemList();
    offer::Track(kShowCategory, "");
}

// Shifts a view that is taller than kViewHeight by half of the extra height: 100 units too tall
// adds 50 to its anchored y. A view of that height or less keeps its place.
void UI_OfferGift_PlanePromotion_1::PlaceModelView() {
    if (!RI_HeroModelView) return;
    const auto rect = RI_HeroModelView->GetNode().GetComponent<UiRect>();
    if (!rect) return;
    const float height = rect->LocalRect().height;
    if (height <= kViewHeight) return;
    const Vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + (height - kViewHeight) * 0.5f});
}

// Collects the planes still for sale, builds one toggle for each and makes sure that one plane
// ends up selected. It runs once from Init and appends to the lists without clearing them.
void UI_OfferGift_PlanePromotion_1::InitPlaneItemList() {
    const Roster& roster = Running<Roster>();
    const Purchases& purchases = Running<Purchases>();
    for (const auto& row : plane_promotion::Rows()) {
        if (roster.IsPlaneGot(row.plane)) continue;
        auto plane = roster.GetPlaneDataByType(row.plane);
        auto charge = purchases.GetChargeInfoByType(row.pack);
        // Plane and product are added together or not at all. The two lists share their positions,
        // and RefreshChargeInfo uses the plane's position to find its product.
        if (!plane || !charge) continue;
        mShowPlaneDataList.push_back(std::move(plane));
        mChargeInfoList.push_back(std::move(charge));
    }
    if (mShowPlaneDataList.empty()) {
        Manager<DelayedActions>().PushActionDelayFrame(
            [self = Handle<UI_OfferGift_PlanePromotion_1>(this)] {
                // Closing waits one frame, so the window isn't closed from inside its own Init;
                // the handle is tested because the window may be gone by then.
                if (self) self->Close(true);
            },
            1);
        return;
    }
    if (!PlanePromotionNew_PlaneItem) return;
    PlanePromotionNew_PlaneItem->SetActive(false);
    for (const auto& plane : mShowPlaneDataList) {
        const Handle<Node> cell = Instantiate(*PlanePromotionNew_PlaneItem, PlanePromotionNew_PlaneItem->Parent());
        cell->SetActive(true);
        const auto toggle = cell->GetComponent<PlanePromotionNew_PlaneItemSAComponent>();
        if (toggle) toggle->InitWithData(plane, [this](int index) { OnPlaneItemSelected(index); });
        // Added even when the component is missing, so that toggle positions keep matching the
        // plane list.
        mToggleList.push_back(toggle);
    }
    // Once the toggles have started: when none of them is the plane flown now, the first listed plane is shown.
    Manager<DelayedActions>().PushActionDelayFrame(
        [self = Handle<UI_OfferGift_PlanePromotion_1>(this)] {
            // A plane already chosen means that a starting toggle has reported itself, and that
            // choice must stand.
            if (!self || self->curSelectedPlane || self->mShowPlaneDataList.empty()) return;
            self->OnPlaneItemSelected(self->mShowPlaneDataList.front()->mDataIndex_);
            if (const auto& first = self->mToggleList.front(); first && first->SrcToggle) first->SrcToggle->SetOn(true);
        },
        1);
}

// Makes the plane with this data index the current one and redraws everything that depends on it:
// model, name, stats, skill, price and rewards. An index not in the list clears the current plane
// but leaves the drawn details and the current product untouched.
void UI_OfferGift_PlanePromotion_1::OnPlaneItemSelected(int index) {
    curSelectedPlane = {};
    int position = -1;
    for (size_t i = 0; i < mShowPlaneDataList.size(); ++i) {
        if (mShowPlaneDataList[i] && mShowPlaneDataList[i]->mDataIndex_ == index) {
            curSelectedPlane = mShowPlaneDataList[i];
            position = static_cast<int>(i);
            break;
        }
    }
    if (!curSelectedPlane) return;
    // Stops a load still in progress, so an earlier plane's model can't be placed after a later
    // choice.
    StopRoutine("Model");
    StartRoutine(RefreshPlaneModelInOfferGiftPlanePromotion(), "Model");

    const PlayerPlaneData& plane = *curSelectedPlane;
    if (Text_TMP_PlaneName) Text_TMP_PlaneName->SetText(plane.mName_());
    if (Text_TMP_HpNum) Text_TMP_HpNum->SetText(Counts::CountText(plane.GetRealHpValue()));
    if (Text_TMP_AtkNum) Text_TMP_AtkNum->SetText(Counts::CountText(plane.GetRealAtkValue()));
    if (Bg_PlaneType) plane.GetQualityBgImg2(ItemLook::Into(Handle<Image>(Bg_PlaneType.Get())));
    if (Icon_PlaneType) plane.GetQualityIcon(ItemLook::Into(Handle<Image>(Icon_PlaneType.Get())));
    // The model's view shows the plane's picture while the model has no camera of its own.
    if (RI_HeroModelView) {
        ItemLook::ShowGlyph(*RI_HeroModelView, "Icons/Glyphs[Plane]");
        plane.GetUnLockedIcon(ItemLook::Into(Handle<Image>(RI_HeroModelView.Get())));
    }

    const auto protos = GameProtoObjectsManager::GetInstance();
    // The video entry is offered only if the plane names a video and the prototype manager has an
    // object under that name.
    VideoShow.SetActive(!plane.mVideoName_.empty() && protos && protos->GetProtoObject(plane.mVideoName_));

    // Only the first skill in the list is shown. Its record supplies the icon, while the text
    // below comes from the plane's own description. A plane without skills hides the whole block.
    const auto skill =
        plane.mSkillList_.empty() ? nullptr : Storage::CreateBaseItem(kStageSkillTable, plane.mSkillList_.front(), 1);
    PlaneSkillInfo.SetActive(skill != nullptr);
    if (skill) {
        if (Text_TMP_SkillDesc) Text_TMP_SkillDesc->SetText(plane.mDescription_());
        if (Icon_PlaneSkill) {
            ItemLook::ShowGlyph(*Icon_PlaneSkill, "Icons/Glyphs[Skill]");
            skill->GetIcon(ItemLook::Into(Handle<Image>(Icon_PlaneSkill.Get())));
        }
    }
    RefreshChargeInfo(position);
}

// Makes the product at this position current, which is also what the buy button will purchase,
// then draws its price and rewards. A position outside the list changes nothing.
void UI_OfferGift_PlanePromotion_1::RefreshChargeInfo(int position) {
    if (position < 0 || position >= static_cast<int>(mChargeInfoList.size())) return;
    curChargeInfo = mChargeInfoList[position];
    if (!curChargeInfo) return;
    offer::ShowPrice(*curChargeInfo, Text_Price.Get(), Text_OriginalPrice.Get(), Price_Group.Get());
    const auto charge = static_cast<ChargeType>(curChargeInfo->index);
    const auto& rewards = curChargeInfo->rewards;
    // Cells are reused across planes and only added when there are too few. Going from five
    // rewards to three redraws the first three cells, and the loop below hides the other two.
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i < mShowItemList.size() && mShowItemList[i]) {
            mShowItemList[i]->InitWithData(rewards[i], charge);
            mShowItemList[i]->GetNode().SetActive(true);
            continue;
        }
        if (!PlanePromotionNew_Item) break;
        const Handle<Node> cell = Instantiate(*PlanePromotionNew_Item, PlanePromotionNew_Item->Parent());
        cell->SetActive(true);
        const auto drawn = cell->GetComponent<PlanePromotionNew_ItemSAComponent>();
        if (drawn) drawn->InitWithData(rewards[i], charge);
        mShowItemList.push_back(drawn);
    }
    for (size_t i = rewards.size(); i < mShowItemList.size(); ++i)
        if (mShowItemList[i]) mShowItemList[i]->GetNode().SetActive(false);
}

// Hides the toggles of planes now owned and moves the selection to the first one still unowned.
// Owned planes stay in the lists, so positions keep matching the products.
void UI_OfferGift_PlanePromotion_1::RefreshPlanePromotionItems() {
    bool selected = false;
    for (size_t i = 0; i < mShowPlaneDataList.size(); ++i) {
        const auto& plane = mShowPlaneDataList[i];
        const Handle<PlanePromotionNew_PlaneItemSAComponent> toggle =
            i < mToggleList.size() ? mToggleList[i] : Handle<PlanePromotionNew_PlaneItemSAComponent>();
        if (!plane) continue;
        if (Owns(static_cast<PlaneType>(plane->mDataIndex_))) {
            if (toggle) toggle->GetNode().SetActive(false);
            continue;
        }
        // Goes on through the list after a selection instead of stopping, since later planes may
        // be owned too and their toggles need hiding.
        if (selected) continue;
        selected = true;
        OnPlaneItemSelected(plane->mDataIndex_);
        if (toggle && toggle->SrcToggle) toggle->SrcToggle->SetOn(true);
    }
    if (!selected) Close(true);
}

Routine UI_OfferGift_PlanePromotion_1::RefreshPlaneModelInOfferGiftPlanePromotion() {
    if (mPlaneObj_Select) mPlaneObj_Select->SetActive(true);
    if (!curSelectedPlane) {
        if (mPlaneModel_) mPlaneModel_->Destroy();
        mPlaneModel_ = {};
        co_return;
    }
    const std::string path = curSelectedPlane->mModelPath_;
    // The same plane again keeps its model.
    if (path.empty() || path == mPlaneModelPath_) co_return;
    mPlaneModelPath_ = path;
    ++mModelLoads_;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    if (!prefab || !mPlaneObj_Select) co_return;
    // The former model stays on show until the new prefab has arrived, so the view isn't empty
    // during the load.
    if (mPlaneModel_) mPlaneModel_->Destroy();
    mPlaneModel_ = ModelStage::Place(*prefab, mPlaneObj_Select, Vec3(90.f, 0.f, 0.f), false);
    mPlaneModel_->AddComponent<BindAudioSource>();
    // A model with PlayerPlaneInfo lists its own children, animator and timeline, and those are
    // used directly. Any other model is searched through its hierarchy instead, with the same
    // layer and the same "Show" animation.
    if (const auto info = mPlaneModel_->GetComponent<PlayerPlaneInfo>()) {
        for (const Handle<Node>& child : info->mAllChildrenObject_)
            if (child) child->SetLayer(ModelStage::kModelLayer);
        if (info->mAnimator_) info->mAnimator_->Play("Show");
        if (info->mTimelineDirector_) info->mTimelineDirector_->Play();
    } else {
        ModelStage::SetLayerAll(*mPlaneModel_, ModelStage::kModelLayer);
        if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) animator->Play("Show");
        if (const auto director = mPlaneModel_->GetComponentInChildren<TimelineDirector>()) director->Play();
    }
}

// The routine stops first, so that no load can place a model after the clean-up. The stage node
// comes from the scene registry and is only hidden, while the model placed by this window is
// destroyed.
void UI_OfferGift_PlanePromotion_1::OnOfferDisposed() {
    StopRoutine("Model");
    if (mPlaneObj_Select) mPlaneObj_Select->SetActive(false);
    if (mPlaneModel_) mPlaneModel_->Destroy();
    mPlaneModel_ = {};
}

// The older list.

void UI_OfferGift_PlanePromotion::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::ePlain, false));
    // The answer's text isn't read: any payment result leads to a fresh ownership check.
    Listen("PaymentResultWithPayload", [this](const std::string&) { RefreshPlanePromotionItems(); });
    if (PlanePromotion && ScrollContent) {
        PlanePromotion->SetActive(false);
        const Purchases& purchases = Running<Purchases>();
        for (const auto& row : plane_promotion::Rows()) {
            if (Owns(row.plane)) continue;
            auto charge = purchases.GetChargeInfoByType(row.pack);
            if (!charge) continue;
            const Handle<Node> cell = Instantiate(*PlanePromotion, Handle<Node>(ScrollContent.Get()));
            // The product is set while the copy of the hidden template is still inactive, so it is
            // in place before the cell's OnStart looks for it.
            if (const auto pack = cell->GetComponent<PlanePromotionSAComponent>()) pack->mChargeInfo = charge;
            cell->SetActive(true);
            // Keyed by plane, so the refresh can ask about ownership and hide the matching cell
            // without looking at the products.
            mPlanePromotionDic[row.plane] = cell;
        }
    }
    offer::Track(kShowCategory, "");
}

// Hides the cells of owned planes and closes the window once no listed plane is left to buy; an
// empty map counts as none left.
void UI_OfferGift_PlanePromotion::RefreshPlanePromotionItems() {
    bool anyLeft = false;
    for (const auto& [plane, cell] : mPlanePromotionDic) {
        if (Owns(plane)) {
            if (cell) cell->SetActive(false);
        } else {
            anyLeft = true;
        }
    }
    if (!anyLeft) Close(true);
}

REGISTER_CLASS(PlanePack_ItemSAComponent, Component);
REGISTER_CLASS(PlanePromotion_ItemSAComponent, Component);
REGISTER_CLASS(PlanePackCellBase, Component);
// Both concrete pack cells name PlanePackCellBase as their base, and its own registration stands
// before theirs.
REGISTER_CLASS(PlanePackSAComponent, PlanePackCellBase);
REGISTER_CLASS(PlanePromotionSAComponent, PlanePackCellBase);
REGISTER_CLASS(PlanePromotionNew_ItemSAComponent, Component);
REGISTER_CLASS(PlanePromotionNew_PlaneItemSAComponent, Component);
REGISTER_CLASS(UI_OfferGift_PlanePromotion_1, OfferWindow);
REGISTER_CLASS(UI_OfferGift_PlanePromotion, OfferWindow);
