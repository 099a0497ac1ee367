/*
 * Shows one cell of the expedition's map and turns a press on its start button into the cell's
 * event. Pay waits for the downloads and takes the stamina; a battle then goes to EnterBattle, and
 * another kind is charged and passed through ChooseEvent to StartEvent. For an unknown cell
 * StartEvent settles the outcome, and the routine StartRandomEffect plays the draw and calls
 * StartEvent again with the new type. The pictures load on their own time: the count of pending
 * ones holds the draw back, and two maps keep the arrivals for it. Replies may come after the
 * window has closed, so their callbacks hold a handle or plain values.
 */
#include "ui/modes/expedition/UI_Expedition_Start.h"

#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionEventData.h"
#include "data/items/ItemType.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/supply/UI_Supply.h"
#include "ui/modes/ModeEntry.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_QA.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

using enum ExpeditionEventType;

constexpr std::string_view kDrawSound = "Sounds/UI/expedition_random";
// The draw cycles for this many steps of a tenth of a second, about three seconds, and one more
// pass lands on the result.
constexpr int kDrawSteps = 30;
constexpr double kDrawStepSeconds = 0.1;
constexpr double kAfterDrawSeconds = 1.5;
/// The stage of the expedition whose downloads it needs.
constexpr int kExpeditionStage = 0;
// Added to the difficulty to make the id that the shop panel is set up with: difficulty 2 asks for
// 66.
constexpr int kShopOfDifficulty = 64;

}  // namespace

void UI_Expedition_Start::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_Start:]{0}", text);
}

void UI_Expedition_Start::Init() {
    // The label's laid-out text is the pattern for the stamina figure, so it must be read before
    // the last line of Init overwrites the label.
    if (Text_SpNum) mSpText_ = Text_SpNum->GetText();
    // Both the pool that the draw picks from and the order in which the draw shows the kinds. The
    // boss battle is not in it, nor is eRandom, so a draw cannot lead to another draw.
    mRandomEventTypeList_ = {eNormalBattle, eEliteBattle, eAngel, eDemon, eBusinessman, eFAQ};
    mDiffiData_ = Running<ModeCatalogue>().GetExpeditionDifficultyData(Manager<ExpeditionRun>().mCurrentDifficult_);
    // A cell handed over through SetExpeditionEventType before Init wins over the map's current
    // one. With neither, the window stays without a picture and Pay does nothing.
    if (!mExpData_) mExpData_ = Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
    if (mExpData_) {
        // An unknown cell asks for the hidden pictures of the kinds it may become as well as its
        // own, so that the draw can switch between them.
        if (mExpData_->mExpeditionEventType_ == eRandom) CreateRandomMode();
        CreateModeByType(mExpData_->mExpeditionEventType_, true, true);
    }
    if (Btn_StartGame) Btn_StartGame->OnClick.Add(this, [this] { Pay(); });
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseSelf(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseSelf(); });
    if (Text_SpNum) Text_SpNum->SetText(Format(mSpText_, mDiffiData_ ? mDiffiData_->mEnergy_ : 0));
}

void UI_Expedition_Start::CloseSelf() {
    UI_Manager::GetInstance()->RemoveWindowByName(kName);
}

// Writes the texts of a shown event and asks for its pictures: a ground named "Model" when
// isCreate is set, and an overlay named "EventModel" for the kinds that have one. A type without a
// table row leaves everything as it was.
void UI_Expedition_Start::CreateModeByType(ExpeditionEventType type, bool isCreate, bool isShow) {
    const auto row = expedition::EventRow(type);
    if (!row) return;
    if (isShow) {
        if (Text_Title) Text_Title->SetText(Localizer::Get(row->mTitle_));
        if (Level_Desc) Level_Desc->SetText(Localizer::Get(row->mDescribe_));
    }
    // The boss and the elite battle have grounds of their own; the remaining types stand on the
    // normal one.
    const std::string& base = type == eBossBattle    ? row->mBossLevelUnLockPath_
                              : type == eEliteBattle ? row->mEliteLevelUnLockPath_
                                                     : row->mNormalLevelUnLockPath_;
    // Stays empty for the three battles, and AsyncAddStatusModel drops an empty path without
    // counting it as pending.
    std::string overlay;
    if (type == eAngel) overlay = row->mAngelLevelPath_;
    if (type == eDemon) overlay = row->mDemonLevelPath_;
    if (type == eBusinessman) overlay = row->mBusinessmanLevelPath_;
    if (type == eFAQ || type == eRandom) overlay = row->mRandomLevelPath_;
    if (isCreate) AsyncAddStatusModel(type, base, "Model", isShow);
    AsyncAddStatusModel(type, overlay, "EventModel", isShow);
}

void UI_Expedition_Start::CreateRandomMode() {
    // Hidden pictures are kept by type, so each kind may ask for one at most, or the later arrival
    // would replace the earlier. The elite battle asks for its ground and has no overlay; the
    // angel, demon, merchant and question ask for their overlay alone. The normal battle asks for
    // nothing, as the draw uses the ground already shown for it.
    for (const ExpeditionEventType type : mRandomEventTypeList_) CreateModeByType(type, type == eEliteBattle, false);
}

void UI_Expedition_Start::AsyncAddStatusModel(ExpeditionEventType type, const std::string& path, std::string name,
                                              bool shown) {
    if (path.empty() || !LevelInfo) return;
    // Counted before the load begins, so that a callback that came at once would still find its
    // own picture in the count.
    ++mPicturesPending_;
    const Handle<UI_Expedition_Start> self(this);
    expedition::LoadPicture(*this, *LevelInfo, name, path, false, [self, type, name, shown](Handle<Node> picture) {
        if (!self) return;
        // A picture that failed counts as arrived, so that a draw never waits for it.
        --self->mPicturesPending_;
        if (!picture) return;
        picture->SetActive(shown);
        // A shown cell can have two pictures of one type, so these are kept by node name; the
        // hidden ones of a draw are kept by type.
        if (shown) {
            self->mRandomEventModeDic_[name] = picture;
        } else {
            self->mEventModeObjectDic_[type] = picture;
        }
        if (const auto bubble = picture->FindDescendant("Bg_Bubble")) bubble->SetActive(false);
        // Pictures arrive in any order. Moving the ground to the front of the child list after
        // each arrival keeps it ahead of an overlay that came sooner.
        if (const auto model = self->LevelInfo->Find("Model")) model->SetAsFirstSibling();
    });
}

void UI_Expedition_Start::Pay() {
    // Another battle's hand-over: the battle on its way is the one paid for.
    if (!mExpData_ || mDrawing_ || battle_hand_over::UnderWay()) return;
    // This may run much later, when the download prompt finishes. It therefore holds a handle
    // instead of the bare pointer, and looks at the stamina at that moment rather than at the
    // press.
    const auto proceed = [self = Handle<UI_Expedition_Start>(this)] {
        if (!self) return;
        BackKeyControl& keys = *BackKeyControl::GetInstance();
        // The back key rests while the payment is made. Both ways out from here, too little
        // stamina and the end of the block, must resume it.
        keys.Pause();
        // A difficulty without a row costs nothing. Having exactly the price is enough: 5 stamina
        // pays for an event of 5.
        const int energy = self->mDiffiData_ ? self->mDiffiData_->mEnergy_ : 0;
        if (Running<Wallet>().mStamina_ < energy) {
            ModeEntry::OfferEnergy(self);
            keys.Resume();
            return;
        }
        Running<ActivitySchedule>().SetUnShowActivityMark(expedition::kActivity, true);
        Running<Storage>().ConsumeStorageItem(ItemType::ePower, energy, true);
        KeloSdk::Instance().TrackVelkEvent("yzh_energy", "value," + std::to_string(energy));
        const ExpeditionEventType type = self->mExpData_->mExpeditionEventType_;
        // The stamina is already taken from the local storage here, so a battle gets the amount
        // along as its refund in case the server refuses.
        if (expedition::IsBattle(type)) {
            self->EnterBattle(type, energy);
        } else {
            // The events have no enter request of their own: the server takes their stamina here.
            if (self->Btn_StartGame) self->Btn_StartGame->SetInteractable(false);
            // The button stays off until the reply, so a second press cannot pay again.
            // ChooseEvent follows on success alone, and reads the type from the cell anew.
            expedition::ChargeEvent(type, energy, [self](bool success) {
                if (!self) return;
                if (self->Btn_StartGame) self->Btn_StartGame->SetInteractable(true);
                if (!success) return void(Running<Tips>().ShowTips(kFailedTip));
                self->ChooseEvent();
            });
        }
        keys.Resume();
    };
    // The result is not needed: whether the action runs now or after a download, it does all the
    // rest itself.
    CheckExpeditionStageBundle(proceed);
}

bool UI_Expedition_Start::CheckExpeditionStageBundle(std::function<void()> action) {
    const auto bundles = AssetBundleManager::GetInstance();
    // Without a bundle manager nothing counts as missing and the action runs at once. If the
    // prompt ends without a complete download, the action is dropped and nothing has been paid.
    std::vector<std::string> missing =
        bundles ? bundles->BundleOfExpeditionStage(kExpeditionStage) : std::vector<std::string>{};
    if (missing.empty()) {
        action();
        return true;
    }
    UI_Tips_StartGame_Download::Open(std::move(missing), UI_Tips_StartGame_Download::kActivityStage,
                                     [action = std::move(action)](bool complete) {
                                         if (complete) action();
                                     });
    return false;
}

void UI_Expedition_Start::ChooseEvent(bool rolled) {
    if (!mExpData_) return;
    StartEvent(mExpData_->mExpeditionEventType_, rolled);
}

// Asks the server for the battle and starts the hand-over once it agrees. The refund is the
// stamina that Pay took for this battle; StartEvent passes 0, so a refusal there gives nothing
// back.
void UI_Expedition_Start::EnterBattle(ExpeditionEventType type, int refund) {
    if (Btn_StartGame) Btn_StartGame->SetInteractable(false);
    const Handle<UI_Expedition_Start> self(this);
    const int difficulty = Manager<ExpeditionRun>().mCurrentDifficult_;
    // Takes the type and difficulty by value and no window, so the battle also starts when the
    // window has closed before the reply.
    const auto granted = [type, difficulty] {
        Running<StageCatalogue>().SetExpeditionActivityExtraData(static_cast<int>(type), difficulty);
        expedition::WaitToBattle();
    };
    // The mark goes up before the request leaves. Success leaves it standing for the hand-over,
    // and a refusal takes it down again below.
    expedition::SetBattleOnItsWay(true);
    if (!*SessionFlags::IsUseTcp) return granted();
    PlaneTcpOp::ExpeditionEnter(expedition::kActivity, static_cast<int>(type),
                                Manager<ExpeditionRun>().DifficultyLetter(), [self, granted, refund](bool success) {
                                    if (success) return granted();
                                    expedition::SetBattleOnItsWay(false);
                                    // The server took nothing; a second try must not pay twice.
                                    if (refund > 0) Running<Storage>().AddItemToStorage(ItemType::ePower, refund, true);
                                    // The mark, the refund and the tip do not depend on the
                                    // window; the button is switched on again only if the window
                                    // is still there.
                                    if (self && self->Btn_StartGame) self->Btn_StartGame->SetInteractable(true);
                                    Running<Tips>().ShowTips(kFailedTip);
                                });
}

namespace {

/// The window of an event that is no battle, opened whether or not the cell's window is still there.
void OpenEventWindow(ExpeditionEventType type, const std::shared_ptr<ExpeditionModeData>& cell) {
    KeloSdk& sdk = KeloSdk::Instance();
    if (type == eBusinessman) {
        if (const auto shop = UI_Manager::Open<UI_InGame_Shop_Exp>()) {
            if (shop->Panel_Shop_Exp) {
                if (shop->Panel_Item_Desc) shop->Panel_Shop_Exp->SetDecribeParent(shop->Panel_Item_Desc.Get());
                shop->Panel_Shop_Exp->LoadExpeditionBattleData();
                shop->Panel_Shop_Exp->InitUIInfo(Manager<ExpeditionRun>().mCurrentDifficult_ + kShopOfDifficulty,
                                                 false);
            }
        }
        sdk.TrackVelkEvent("yzh_shop", "");
    } else if (type == eFAQ) {
        if (const auto question = UI_Manager::Open<UI_Expedition_QA>()) {
            // The callback shares ownership of the map's cell, because the expedition window
            // closes while the question is still open. A wrong answer then changes the cell
            // itself, and with it the map.
            question->SetFAQErrorCallback([cell] {
                if (cell) cell->mExpeditionEventType_ = eEliteBattle;
            });
        }
    } else if (const auto supply = UI_Manager::Open<UI_Supply>()) {
        // StartEvent sends four types here, and the merchant and the question are handled above,
        // so whatever is not the angel is the demon.
        type == eAngel ? supply->ShowAngel() : supply->ShowDevil();
        sdk.TrackVelkEvent(type == eAngel ? "yzh_supply" : "yzh_dealers", "");
    }
}

}  // namespace

// Runs the event of a given type, for a cell paid as it is and again for the type that a draw gave
// it. The rolled flag matters to the angel, the demon and the merchant, which then need the
// server's word before their window opens.
void UI_Expedition_Start::StartEvent(ExpeditionEventType type, bool rolled) {
    switch (type) {
        case eNormalBattle:
        case eEliteBattle:
        case eBossBattle:
            return EnterBattle(type, 0);
        case eAngel:
        case eDemon:
        case eBusinessman:
            if (rolled) {
                // The unknown cell paid for what it became; the server books that it did.
                return expedition::ChargeEvent(type, 0, [type, cell = mExpData_](bool success) {
                    if (!success) return void(Running<Tips>().ShowTips(kFailedTip));
                    OpenEventWindow(type, cell);
                });
            }
            OpenEventWindow(type, mExpData_);
            return CloseSelf();
        case eFAQ:
            // A question that an unknown cell became is paid with it.
            OpenEventWindow(type, mExpData_);
            return CloseSelf();
        case eRandom: {
            // The result is settled and written into the map's shared cell before the animation
            // begins. The spin that follows only shows a choice already made.
            const int index = Random::Range(0, static_cast<int>(mRandomEventTypeList_.size()));
            mExpData_->mExpeditionEventType_ = mRandomEventTypeList_[index];
            // Set before the routine starts, so that Pay refuses a press from this moment on.
            mDrawing_ = true;
            StartRoutine(StartRandomEffect(), "StartRandomEffect");
            if (Btn_StartGame) Btn_StartGame->GetNode().SetActive(false);
            if (Btn_Close) Btn_Close->GetNode().SetActive(false);
            KeloSdk::Instance().TrackVelkEvent("yzh_random", "");
            return;
        }
    }
}

// Plays the draw in order: wait for the pictures, hide the question overlay, cycle through the
// kinds, stop on the type already stored in the cell, show the glow, then start the event and
// close.
Routine UI_Expedition_Start::StartRandomEffect() {
    // A draw that began earlier would pass over kinds whose pictures were still loading, perhaps
    // even the result.
    co_await Until([this] { return mPicturesPending_ == 0; });
    Manager<GameSounds>().PlaySoundsFramePath(kDrawSound, true);
    if (const auto overlay = mRandomEventModeDic_.find("EventModel"); overlay != mRandomEventModeDic_.end())
        if (overlay->second) overlay->second->SetActive(false);
    // The unknown cell's own ground stands for the normal battle, for which CreateRandomMode loads
    // no picture. It goes first among the children again because the hidden elite ground carries
    // the same node name.
    if (const auto base = mRandomEventModeDic_.find("Model"); base != mRandomEventModeDic_.end() && base->second) {
        base->second->SetAsFirstSibling();
        mEventModeObjectDic_[eNormalBattle] = base->second;
    }
    ExpeditionEventType last = eNormalBattle;
    co_await Seconds(kDrawStepSeconds);
    const int kinds = static_cast<int>(mRandomEventTypeList_.size());
    // Passes 0 to 29 go through the six kinds in turn, five rounds that end on the question at
    // index 5. Pass 30 shows the stored result, whatever its place in the list.
    for (int count = 0; count <= kDrawSteps; ++count) {
        const ExpeditionEventType shown =
            count == kDrawSteps ? mExpData_->mExpeditionEventType_ : mRandomEventTypeList_[count % kinds];
        // A kind whose picture did not come is passed over, and the draw goes on.
        if (const auto picture = mEventModeObjectDic_.find(shown);
            picture != mEventModeObjectDic_.end() && picture->second) {
            // The normal battle's picture is the ground beneath the overlays, so it is not hidden.
            // The old picture must go off before the new one comes on: when the result is the
            // question, pass 30 finds the same picture in both roles and it has to end up visible.
            if (last != eNormalBattle)
                if (const auto before = mEventModeObjectDic_.find(last); before != mEventModeObjectDic_.end())
                    if (before->second) before->second->SetActive(false);
            picture->second->SetActive(true);
            last = shown;
            if (const auto row = expedition::EventRow(shown); row && Level_Desc)
                Level_Desc->SetText(Localizer::Get(row->mDescribe_));
        }
        if (count < kDrawSteps) co_await Seconds(kDrawStepSeconds);
    }
    if (LevelInfo) {
        expedition::LoadGlow(*this, *LevelInfo, "ModeEffect", [](Handle<Node> glow) {
            if (!glow) return;
            glow->SetSiblingIndex(2);
            if (const auto skeleton = glow->GetComponentInChildren<SkeletonGraphic>(Search::eIncludeInactive);
                skeleton && skeleton->HasClip("show"))
                skeleton->Play("show", false);
        });
    }
    co_await Seconds(kAfterDrawSeconds);
    mDrawing_ = false;
    // The event that the cell became: a battle goes to the server, the rest opens, and this window goes.
    const ExpeditionEventType rolled = mExpData_->mExpeditionEventType_;
    StartEvent(rolled, true);
    // StartEvent closes the window itself for a question, but leaves it open for a rolled battle,
    // angel, demon or merchant. This close covers those.
    CloseSelf();
}

void UI_Expedition_Start::OnDisposed() {
    // Undoes the registration made in Init; the back key would otherwise keep a callback into a
    // window that is gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Expedition_Start, UI_WindowBase);
