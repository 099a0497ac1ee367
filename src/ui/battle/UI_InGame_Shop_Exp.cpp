/*
 * Runs the merchant's shop inside a battle, where the battle's experience is the money. The window
 * gives its description panel to the shop panel, which must have it before it rolls the goods and
 * clones a cell for each. A cell sells its good once: it takes the experience, marks itself
 * purchased, then delivers. The balance lives only in the running BattleTally, so panel and cells
 * redraw on the refresh events that a purchase sends. An expedition delivers by its own path,
 * which may wait for the server and undo the purchase on failure.
 */
#include "ui/battle/UI_InGame_Shop_Exp.h"

#include "battle/player/Player.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/record/BattleRecorder.h"
#include "game/session/Counts.h"
#include "game/session/SceneTransitions.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/commerce/UI_ExpLack_Popup.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr double kPoolClearSeconds = 0.35;
// The bought good rests this long over its cell before it flies for kFlySeconds, so a flight's end
// callback runs after 0.4 + 0.8 = 1.2 real seconds.
constexpr float kFlyWaitSeconds = 0.4f;
constexpr float kFlySeconds = 0.8f;
constexpr float kSkillFlyScale = 1.4f;
constexpr float kItemFlyScale = 1.2f;
constexpr double kVoiceDelaySeconds = 1;
constexpr int kFailedRequestTip = 168;
/// The funnel step of the merchant on the second stage.
constexpr int kMerchantFunnelStep = 14;
// Counted from zero: 1 is the second stage.
constexpr int kMerchantFunnelStage = 1;
constexpr int kMerchantFunnelWave = 20;
/// Skills are recommended on the first stages, equipment after them.
constexpr int kLastSkillRecommendStage = 2;
constexpr Color kTooDear = Color::FromBytes(0xFF, 0x4D, 0x6D);
constexpr Color kAffordable = Color::FromBytes(0xF2, 0xF6, 0xFF);

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool IsExpedition() {
    return Battle().IsActivity(ActivityType::eExpedition);
}

// A reference into the running tally, so the purchase and its refund write the balance itself and
// every later read sees the change.
int& Experience() {
    return Running<BattleTally>().mExpInBattle_;
}

// A free routine that touches nothing of the window, so it can finish after the shop has been
// closed.
Routine ClearPoolLater() {
    co_await RealSeconds(kPoolClearSeconds);
    co_await Manager<SceneTransitions>().DoPoolManagerClearUnused();
}

}  // namespace

// Binds the cell to one good and shows one of three looks: a skill's glyph, a pooled equipment
// cell, or an icon with its count. Null data leaves the cell without texts and click handlers. The
// panel handle is copied here, so a panel set on the parent later does not reach this cell.
void Bg_ExpShop_ItemSAComponent::InitInfo(std::shared_ptr<BaseItemData> data, Handle<Panel_Item_DescSAComponent> parent,
                                          bool isPausePlayer) {
    mData_ = std::move(data);
    mParent_ = parent;
    mIsPausePlayer_ = isPausePlayer;
    if (!mData_) return;
    if (Text_ItemName) Text_ItemName->SetText(mData_->mName_());
    if (Text_ExpNum) Text_ExpNum->SetText(Counts::CountText(mData_->mConsumeExpCount_));
    RedrawPrice();
    const bool skill = mData_->mBaseItemType_ == BaseItemType::eSkill;
    const bool piece = mData_->mBaseItemType_ == BaseItemType::eEquipment;
    if (IconSkill) IconSkill->GetNode().SetActive(skill);
    if (IconItem) IconItem->GetNode().SetActive(!skill && !piece);
    if (Text_Num) Text_Num->GetNode().SetActive(!skill && !piece);
    if (skill && IconSkill) {
        ItemLook::ShowGlyph(*IconSkill.Get(), ItemLook::GlyphOf(*mData_));
        mData_->GetIcon(ItemLook::Into(*IconSkill));
    }
    if (piece && Item) {
        // The type check above is what makes the unchecked cast valid. The pooled cell is kept in
        // a field because OnDestroy has to give it back.
        mEquipCell_ = ItemEquip::CreateItemEquipFromPool(std::static_pointer_cast<BaseEquipmentData>(mData_));
        if (mEquipCell_) {
            mEquipCell_->GetNode().SetParent(Handle(&*Item), Keep::eLocal);
            mEquipCell_->GetNode().SetLocalPosition(Vec3(0.f));
            mEquipCell_->GetNode().SetLocalRotation(Quat());
            // The piece is only a picture here: with its own clicks and raycasts off, touches
            // reach the buy button.
            mEquipCell_->SetClickEnable(false);
            mEquipCell_->SetRaycastTarget(false);
        }
    }
    if (!skill && !piece) {
        if (IconItem) {
            ItemLook::ShowGlyph(*IconItem.Get(), ItemLook::GlyphOf(*mData_));
            mData_->GetIcon(ItemLook::Into(*IconItem));
        }
        if (Text_Num) Text_Num->SetText(fmt::format("x{}", mData_->mCount_));
    }
    if (Btn_Info) {
        // Cleared first, so that filling the cell again replaces the handler instead of adding a
        // second one.
        Btn_Info->OnClick.Clear();
        Btn_Info->OnClick.Add(this, [this] {
            if (mParent_) mParent_->InitInfo(mData_);
        });
    }
    SrcType->OnClick.Clear();
    SrcType->OnClick.Add(this, [this] { Buy(); });
    // A purchase in one cell can make the others too dear, so each recolours itself on this event.
    // A bought cell has its price hidden and skips the work.
    UI_Manager::Listen(this, "RefreshExpNumShow", [this] {
        if (Text_ExpNum && Text_ExpNum->GetNode().IsActive()) RedrawPrice();
    });
}

void Bg_ExpShop_ItemSAComponent::ShowRecommend() {
    if (Icon_Recommend) Icon_Recommend->SetActive(true);
}

void Bg_ExpShop_ItemSAComponent::RedrawPrice() {
    // The comparison is strict to agree with Buy: with 30 experience a price of 30 stays in the
    // normal colour and can be paid, while 31 turns red.
    if (Text_ExpNum && mData_) Text_ExpNum->SetColor(Experience() < mData_->mConsumeExpCount_ ? kTooDear : kAffordable);
}

// Works both ways: a failed expedition request calls it with false to put the cell back on sale.
void Bg_ExpShop_ItemSAComponent::SetPurchased(bool purchased) {
    mPurchased_ = purchased;
    SrcType->SetInteractable(!purchased);
    if (Text_Purchased) Text_Purchased->SetActive(purchased);
    if (Text_ExpNum) Text_ExpNum->GetNode().SetActive(!purchased);
}

// Pays at once when the experience covers the price; otherwise the popup gets the shortfall, for
// example 20 for a price of 50 with 30 held, and its callback completes the purchase.
void Bg_ExpShop_ItemSAComponent::Buy() {
    if (!mData_ || mPurchased_) return;
    const int price = mData_->mConsumeExpCount_;
    if (Experience() >= price) return Purchase();
    const Handle<UI_ExpLack_Popup> lack = UI_Manager::Open<UI_ExpLack_Popup>();
    if (lack) {
        // The popup may outlive the cell, so it holds a handle rather than a bare pointer. The
        // purchased flag is tested again so that a late callback cannot charge twice.
        lack->InitWithData(price - Experience(), [self = Handle<Bg_ExpShop_ItemSAComponent>(this)] {
            if (self && !self->mPurchased_) self->Purchase();
        });
    }
}

// Charges without checking the balance, which is left to the callers. The price is taken and the
// cell marked before delivery, because the expedition path may undo both; marking afterwards could
// overwrite that undo.
void Bg_ExpShop_ItemSAComponent::Purchase() {
    BattleRecorder::NoteChoice(battle_record::Choice::ePurchase, GetNode().SiblingIndex());
    Experience() -= mData_->mConsumeExpCount_;
    SetPurchased(true);
    if (IsExpedition()) {
        PurchaseInExpedition();
    } else if (mData_->mBaseItemType_ == BaseItemType::eSkill) {
        const Handle<Node> icon = Node::Create("SkillFly");
        icon->AddComponent<Image>();
        mData_->GetIcon(ItemLook::Into(icon->GetComponent<Image>()));
        // The skill enters the storage only when its icon lands, about 1.2 seconds after the
        // purchase. The captures are copies, so the delivery does not need the cell to exist by
        // then.
        FlyIn(icon, kSkillFlyScale, [data = mData_, pause = mIsPausePlayer_, icon] {
            if (icon) icon->Destroy();
            Running<Storage>().AddBaseItemToStorage(data, true);
            if (pause && Player::Current()) Player::Current()->SetEmitterPause(true);
        });
    } else if (mData_->mBaseItemType_ == BaseItemType::eEquipment) {
        // The flight is decoration: the piece itself is handed to the collected items right below,
        // even if no flying cell could be made.
        const Handle<ItemEquip> flying =
            ItemEquip::CreateItemEquipFromPool(std::static_pointer_cast<BaseEquipmentData>(mData_));
        if (flying) {
            flying->SetBackgroundVisible(false);
            FlyIn(Handle(&flying->GetNode()), kItemFlyScale, [flying] {
                if (flying) flying->GetNode().Destroy();
            });
        }
        mData_->mDropType_ = 1;
        Manager<CollectedItems>().AddDropItemInBattleScene(mData_, false);
    } else if (const auto goods = std::dynamic_pointer_cast<ItemData>(mData_);
               goods && goods->mItemType_ == ItemType::eGold) {
        // StartFlyCoin reads the amount from this field, so it is set before that call.
        mGoldCount_ = mData_->mCount_;
        mData_->mDropType_ = 1;
        Manager<CollectedItems>().AddDropItemInBattleScene(mData_, false);
        StartFlyCoin();
    } else if (goods) {
        const Handle<ItemNormal> flying = ItemNormal::CreateItemFromPool(goods);
        if (flying) {
            flying->SetBackgroundVisible(false);
            FlyIn(Handle(&flying->GetNode()), kItemFlyScale, [flying] {
                if (flying) flying->GetNode().Destroy();
            });
        }
        if (goods->RandomItemType() == ItemData::eRandomEquipment) {
            // Rolled now, so that the battle's report names the pieces that the settlement grants.
            for (const auto& piece : *goods->GetNewRandomList()) {
                if (!piece) continue;
                piece->mDropType_ = 1;
                Manager<CollectedItems>().AddDropItemInBattleScene(piece, false);
            }
        } else {
            // A new item of the same type, index and count is collected, so the drop type is set
            // on it and the good on offer stays unchanged.
            const auto kept = Storage::CreateBaseItem(mData_->mDataTypeIndex_, mData_->mDataIndex_, mData_->mCount_);
            kept->mDropType_ = 1;
            Manager<CollectedItems>().AddDropItemInBattleScene(kept, false);
        }
    }
    // Started on the current manager and without captures: the closure is a temporary that is gone
    // after this statement, while the coroutine resumes a second later.
    facets::CurrentManager().StartRoutine([]() -> Routine {
        co_await RealSeconds(kVoiceDelaySeconds);
        Manager<GameSounds>().PlaySoundsFramePath("Sounds/Npc/npc03_4", true);
    }());
    Manager<GameSounds>().PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Buy_String);
    // The first event redraws the panel's balance, the second the price colours of the cells. Both
    // come after the deduction, since the listeners read the tally.
    UI_Manager::Refresh("UpdateBattleUI_ExpCount");
    UI_Manager::Refresh("RefreshExpNumShow");
    if (mData_->mBaseItemType_ != BaseItemType::eSkill) {
        CreditWeekTask(DailyTaskType::eBuyGoodsByExpStone);
        CreditDailyTask(DailyTaskType::eBuyGoodsByExpStone);
    }
}

// A skill is added and saved directly, with no request. Other goods go through one completion
// handler, whether the server is asked or not.
void Bg_ExpShop_ItemSAComponent::PurchaseInExpedition() {
    if (mData_->mBaseItemType_ == BaseItemType::eSkill) {
        Manager<ExpeditionSkills>().AddSkillToPlayerWithOutGameScene(mData_->mDataIndex_);
        ExpeditionSections::SaveExpeditionBattleData(CurrentArchive(), true, true);
        return;
    }
    // The reply may come after the shop is closed. The shared good keeps the price for the refund,
    // and the handle lets the handler skip only the button when the cell is gone.
    const Handle<Bg_ExpShop_ItemSAComponent> self(this);
    const auto bought = mData_;
    const auto done = [self, bought](bool success, const SharedList<BaseItemData>* granted) {
        if (!success) {
            Running<Tips>().ShowTips(kFailedRequestTip);
            // The exp goes back, and the good may be bought again.
            Experience() += bought->mConsumeExpCount_;
            UI_Manager::Refresh("UpdateBattleUI_ExpCount");
            UI_Manager::Refresh("RefreshExpNumShow");
            if (self) self->SetPurchased(false);
            return;
        }
        // Copied, because the granted list belongs to the caller and lives only for this call.
        // Without a list, or with an empty one, the bought good itself is shown.
        const SharedList<BaseItemData> shown =
            granted && !granted->empty() ? *granted : SharedList<BaseItemData>{bought};
        // The got-items window adds what it shows; should it not open, the goods are added all the same.
        if (const auto window = UI_Manager::Open<UI_GotItem>()) {
            window->InitWithData(shown, true, true, "gem_InGameExpShop");
        } else {
            for (const auto& item : shown) Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*item), true);
        }
        // Saved only after the goods were handed over; the failure branch returns before this.
        ExpeditionSections::SaveExpeditionBattleData(CurrentArchive(), true, true);
        if (const auto goods = std::dynamic_pointer_cast<ItemData>(bought);
            goods && goods->mItemType_ == ItemType::eGold) {
            analytics::TrackOwnEvent("yzh_shop_coins", fmt::format("value,{}", goods->mCount_));
        }
    };
    // Without the connection there is nobody to ask, so the handler runs at once and grants the
    // good as it was offered.
    if (!*SessionFlags::IsUseTcp) return done(true, nullptr);
    const SharedList<BaseItemData> list{bought};
    PlaneTcpOp::ExpeditionAboutData(
        &list,
        [done](bool success, const RewardItems* items) {
            // A success without items counts as a failure too, so the experience is returned
            // instead of granting the unrolled good.
            if (!success || !items) return done(false, nullptr);
            // What the server granted, its random pieces and materials rolled: gold, goods and pieces alike.
            const SharedList<BaseItemData> granted = RewardSets::ConvertFrom(*items);
            done(true, &granted);
        },
        true);
}

// Moves a node from the cell to the corner at the smallest x and largest y of the battle's screen
// bounds, then calls atEnd. A null node returns early and atEnd never runs, so anything that must
// happen belongs outside it or needs a node.
void Bg_ExpShop_ItemSAComponent::FlyIn(Handle<Node> shown, float scale, std::function<void()> atEnd) {
    if (!shown) return;
    const Handle<Node> stage = Manager<SceneRegistry>().GetRegisterGameObject("UIShowNodeTest");
    // Moved off the shop's own tree, so closing the shop does not take the flying node with it.
    // Position and scale are set afterwards, since keeping the world transform while reparenting
    // recomputes the local values.
    if (stage) shown->SetParent(stage, Keep::eWorld);
    shown->SetPosition(GetNode().Position());
    shown->SetLocalScale(Vec3(scale));
    const Vec3 corner(Battle().mMinLeftScreenX_, Battle().mMaxScreenY_, 0.f);
    Tween(shown)
        .AppendInterval(kFlyWaitSeconds)
        .Append(Tween(shown).Move(shown, corner, kFlySeconds).SetEase(Ease::eInOutSine))
        .AppendCallback(std::move(atEnd))
        .RealTime();
}

void Bg_ExpShop_ItemSAComponent::StartFlyCoin() {
    const int gold = mGoldCount_;
    const Handle<Node> from(&GetNode());
    // Amount and start node are passed as parameters, which the coroutine copies into its frame;
    // captures would die with the temporary closure before the next frame.
    facets::CurrentManager().StartRoutine([](int amount, Handle<Node> start) -> Routine {
        co_await NextFrame();
        Manager<HudFlights>().ShowBattleGoldCollectEffect(amount, start);
    }(gold, from));
}

// Returns the borrowed equipment cell to its pool.
void Bg_ExpShop_ItemSAComponent::OnDestroy() {
    if (mEquipCell_) mEquipCell_->PoolStore();
}

void Panel_Shop_ExpSAComponent::OnStart() {
    // This cell is only the pattern for InitUIInfo, which activates each copy itself.
    if (Bg_ExpShop_Item) Bg_ExpShop_Item->GetNode().SetActive(false);
    RedrawExp();
    UI_Manager::Listen(this, "UpdateBattleUI_ExpCount", [this] { RedrawExp(); });
    const bool style = Manager<SessionFlags>().mStyleTag_;
    if (SkeletonView_npc_4) SkeletonView_npc_4->SetActive(!style);
    if (SkeletonView_npc_4_en) SkeletonView_npc_4_en->SetActive(style);
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Close(); });
}

void Panel_Shop_ExpSAComponent::RedrawExp() {
    if (Text_ExpNum_Lave) Text_ExpNum_Lave->SetText(Counts::CountText(Experience()));
}

// The flag has to be set first, because InitUIInfo passes it to the roll.
void Panel_Shop_ExpSAComponent::InitUIInfoInEndless(int shopIndex, bool isPausePlayer) {
    mIsEndlessShop_ = true;
    InitUIInfo(shopIndex, isPausePlayer);
}

void Panel_Shop_ExpSAComponent::LoadExpeditionBattleData() {
    ExpeditionSections::LoadBattleExpeditionData(CurrentArchive());
}

void Panel_Shop_ExpSAComponent::InitUIInfo(int shopIndex, bool isPausePlayer) {
    if (!Bg_ExpShop_Item) return;
    const std::vector<ExpShopOffer::Good> goods = mOffer_.Roll(shopIndex, mIsEndlessShop_, IsExpedition());
    const auto stage = Battle().CurrentStage();
    const bool hasSkill =
        std::ranges::any_of(goods, [](const auto& good) { return good->mBaseItemType_ == BaseItemType::eSkill; });
    // One type is recommended for the whole shop. Sort id 2 with a skill on offer marks the
    // skills; sort id 3, no skill among the goods, or no current stage marks the equipment. Each
    // good of the chosen type gets the badge.
    const BaseItemType recommended = stage && stage->mSortId_ <= kLastSkillRecommendStage && hasSkill
                                         ? BaseItemType::eSkill
                                         : BaseItemType::eEquipment;
    const Node& proto = Bg_ExpShop_Item->GetNode();
    for (const auto& good : goods) {
        const Handle<Node> copy = Instantiate(proto, proto.Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<Bg_ExpShop_ItemSAComponent>();
        cell->InitInfo(good, mParent_, isPausePlayer);
        if (good->mBaseItemType_ == recommended) cell->ShowRecommend();
        mCells_.push_back(cell);
    }
    // The layout is rebuilt now, so the popup fits the new cells at once.
    if (Popup) Layouts::RebuildNow(*Popup);
}

// Expedition progress is handled before the window goes. After the removal only managers are used
// and no member of this panel, which belongs to the removed window.
void Panel_Shop_ExpSAComponent::Close() {
    if (IsExpedition()) Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
    Battle().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_InGame_Shop_Exp::kName, true);
    if (Battle().GetCurrentStageIndex() == kMerchantFunnelStage &&
        Battle().GetCurrentWaveIndex() == kMerchantFunnelWave) {
        Manager<AnalyticsEvents>().DoLoudouTrackLogic(kMerchantFunnelStep, "Funnel_crystal_merchant", true);
    }
}

void UI_InGame_Shop_Exp::Init() {
    // Switched off while the shop is open; OnDisposed switches it on again, so the two must stay
    // paired.
    ChangeResolutionByCheckFPS::mCheckActived_ = false;
    // The back key cannot close it: the merchant leaves by its own button.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    facets::CurrentManager().StartRoutine(ClearPoolLater());
    // An opener that fills the shop first has set this already.
    if (Panel_Shop_Exp) Panel_Shop_Exp->SetDecribeParent(Panel_Item_Desc);
}

void UI_InGame_Shop_Exp::OnDisposed() {
    ChangeResolutionByCheckFPS::mCheckActived_ = true;
    // The back key control may already be gone at this point, hence the test, which Init does not
    // need.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Bg_ExpShop_ItemSAComponent, Component);
REGISTER_CLASS(Panel_Shop_ExpSAComponent, Component);
REGISTER_CLASS(UI_InGame_Shop_Exp, UI_WindowBase);
