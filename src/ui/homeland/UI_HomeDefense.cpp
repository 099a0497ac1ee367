/*
 * Shows a home base as a 3D stage with pages for choosing platforms, cannons, bosses and boosters,
 * and starts battles from it. A negative mOtherPlayerType_ means the player's own base, which can
 * be edited; otherwise another player's decks are shown, so SetOtherPlayerData has to come before
 * Init. Edits go out as requests; their answers are written to HomelandLayouts and HomelandStock,
 * and the window then rereads the selected deck and redraws models, lists and totals. The selected
 * deck and the chosen cannon live in HomelandLayouts, shared with other windows, while mPage_ says
 * which page Back has to leave.
 */
#include "ui/homeland/UI_HomeDefense.h"

#include <algorithm>
#include <charconv>

#include "battle/field/homeland/HL_Platform.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/items/ItemData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/stage/BattleStart.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Calendar.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/account/AccountOps.h"
#include "ops/homeland/HomelandLayoutOps.h"
#include "ops/homeland/HomelandRaidOps.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "services/bundles/BundleContainer.h"
#include "services/sdk/KeloSdk.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_Home_Initial.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/lists/HomelandGridSources.h"

using homeland_windows::Open;

namespace {

constexpr std::string_view kDefenceLesson = "Home_3";
constexpr std::string_view kBackground = "ScenePrefab/ap_platform_epic_a";
// Local positions of the whole homeland node: raised for a list page, raised differently for the
// boss page, and at rest. PlatformGoUp and PlatformGoDown glide between them.
constexpr Vec3 kPageUp{0.f, -1.9f, 1.6f};
constexpr Vec3 kUpWithBoss{0.f, -4.2f, 0.5f};
constexpr Vec3 kDown{0.f, -3.8f, 0.7f};
constexpr float kMoveSeconds = 0.5f;
constexpr float kRayLength = 10000.f;
// A bit mask, not a layer number: 1u << 4 is 16, which lets the touch ray hit layer 4 alone.
constexpr LayerBits kSlotLayers = 1u << 4;
constexpr int kEnergyShortTip = 184;
constexpr int kNoStaminaTip = 29;
constexpr int kInvadedTip = 180;
// A paid raid is refused on the spot with less stamina than this: 4 brings up the tip, 5 goes on
// to the request.
constexpr int kRaidStamina = 5;
// Decides which raid button is shown: after 2 raids today the free one, after 3 the paid one.
constexpr int kFreeRaidsADay = 3;
// Four hours. A revenge with more time left than this gets no fight-back button, just like one
// that has run out.
constexpr int64_t kMostRevengeSeconds = 14400;
constexpr float kBuyEnergyDelay = 0.8f;
// Units of one cannon row that light the fuse hint, summed over all of its stock records.
constexpr int kFuseUnits = 3;
// Item ids of the platforms that SetDefaultPlatform puts on the second and third deck, as long as
// the player holds one.
constexpr uint32_t kDefaultDeck2Platform = 110'001'001;
constexpr uint32_t kDefaultDeck3Platform = 110'015'001;

// The booster items that raise each value.
constexpr int kCannonAtkFirst = static_cast<int>(ItemType::eBooster_CannonAtk1);
// These ranges count on twelve neighbouring values in ItemType, three to a group: offsets 0 to 2
// raise cannon attack, 3 to 5 cannon hp, 6 to 8 boss attack and 9 to 11 boss hp. Inserting a value
// among them in the enum would silently shift every later group.
constexpr int kCannonAtkLast = kCannonAtkFirst + 2;
constexpr int kCannonHpFirst = kCannonAtkFirst + 3;
constexpr int kCannonHpLast = kCannonAtkFirst + 5;
constexpr int kBossAtkFirst = kCannonAtkFirst + 6;
constexpr int kBossAtkLast = kCannonAtkFirst + 8;
constexpr int kBossHpFirst = kCannonAtkFirst + 9;
constexpr int kBossHpLast = kCannonAtkFirst + 11;

HomelandLayouts& Layouts() {
    return Manager<HomelandLayouts>();
}

// A null record gives a null row, so callers can pass the pointer of a deck part that may be
// absent and test the result once.
std::shared_ptr<HomelandPlatformData> PlatformRow(const HL_PlatformData* platform) {
    return platform ? Running<HomelandCatalogue>().GetHomelandPlatformData(platform->mDataIndex_) : nullptr;
}

std::shared_ptr<HomelandCannonData> CannonRow(const HL_CannonData* cannon) {
    return cannon ? Running<HomelandCatalogue>().GetHomelandCannonData(cannon->mDataIndex_) : nullptr;
}

/// A model from the homeland's bundle, or from what the game carries itself.
Handle<Node> LoadModel(std::string_view path) {
    if (path.empty()) return {};
    // The container itself may be absent; the path then goes straight to the game's own assets.
    const auto& container = Manager<BattleStart>().bundleContainer;
    Handle<Node> prefab = container ? container->LoadGameObject(path) : Handle<Node>();
    return prefab ? prefab : Assets::LoadPrefab(path);
}

void DestroyChildren(const Handle<Node>& node) {
    if (!node) return;
    for (const Handle<Node>& child : node->Children()) child->Destroy();
}

// The node is activated before its enter action runs, and a page that the layout lacks is skipped.
void EnterPage(const View<Node>& page) {
    if (!page) return;
    page.SetActive(true);
    // Its way out faded it away; its way in fades in to what it holds.
    if (const auto group = page->GetComponent<CanvasGroup>()) group->SetAlpha(1.f);
    if (const auto base = page->GetComponent<UI_Base>()) base->RunEnterAction();
}

// A page with a UI_Base leaves through its own exit action, so it must not be switched off here as
// well, which would cut that action short. One without it just goes dark.
void LeavePage(const View<Node>& page) {
    if (!page) return;
    if (const auto base = page->GetComponent<UI_Base>()) {
        base->RunOutAction();
    } else {
        page.SetActive(false);
    }
}

/// Highest quality first, then the lowest row, then the highest level.
template <class Record>
void SortForList(SharedList<Record>& records, const std::function<int(const Record&)>& quality) {
    // For example, quality 4 row 7 level 2, quality 4 row 7 level 5 and quality 5 row 9 level 1
    // come out as the quality 5 record, then level 5, then level 2. Records equal in all three
    // keep their incoming order, so a refresh does not shuffle them.
    std::ranges::stable_sort(records, [&](const auto& a, const auto& b) {
        const int qa = quality(*a), qb = quality(*b);
        if (qa != qb) return qa > qb;
        if (a->mDataIndex_ != b->mDataIndex_) return a->mDataIndex_ < b->mDataIndex_;
        return a->mLv_ > b->mLv_;
    });
}

std::string ShortNumber(int64_t value) {
    return WorldBossWeek::Numdispose(ToText(value));
}

}  // namespace

void UI_HomeDefense::OnCreate() {
    UI_WindowBase::OnCreate();
    // The caption's format is kept here because InitUI later writes the filled-in text over the
    // same label.
    mDeckStr_ = ItemLook::FormatOf(Text_Platform2_Locked.Get());
}

// Has to run before Init, which reads the type to choose the deck table, the buttons and the first
// deck. A stage below 1 is replaced in InitUI by the player's own stage.
void UI_HomeDefense::SetOtherPlayerData(int type, bool isAtk, int stage, SharedList<HL_BoosterData> boosters,
                                        int64_t endTimeStemp) {
    mOtherPlayerType_ = type;
    mPlayerStage_ = stage;
    mIsAtk_ = isAtk;
    mEndTimeStemp = endTimeStemp;
    // ShowBoosterItem refuses another player's list of any other length, so a list of, say, two
    // records is dropped and replaced by blank ones numbered from 0.
    if (boosters.size() == kBoosterSlots) {
        otherBooster = std::move(boosters);
    } else {
        otherBooster.clear();
        for (int slot = 0; slot < kBoosterSlots; ++slot) {
            auto& empty = *otherBooster.emplace_back(std::make_shared<HL_BoosterData>());
            empty.platIndex_ = slot;
        }
    }
    // The totals read the boosters from the manager through CountedBoosters, while the slots are
    // drawn from otherBooster; both have to hold the same records.
    Manager<HomelandBoosters>().mHLOtherBoosterList_ = otherBooster;
}

// The order matters: the deck table is read before InitUI picks a deck from it, and the booster
// cells are built before the events that fill them are registered.
void UI_HomeDefense::Init() {
    SceneRegistry& scene = Manager<SceneRegistry>();
    mHomeland_ = scene.GetRegisterGameObject("Homeland");
    mBackground_ = scene.GetRegisterGameObject("HL_Background");
    mPlatform_ = scene.GetRegisterGameObject("HL_Platform");
    mBoss_ = scene.GetRegisterGameObject("HL_Boss");
    // With any stage node missing, mIsSetUp_ stays unset and Update ignores touches.
    if (!mHomeland_ || !mBackground_ || !mPlatform_ || !mBoss_) {
        Log::Error("[ UI_HomeDefense:]the homeland's stage is missing");
        return;
    }
    mIsSetUp_ = true;
    DoTutor();
    RefreshCurrentPlatformConfigData();
    InitOtherPlayerUI();
    BindButtons();
    InitUI();
    SetDefaultPlatform();
    initBoosterEquip();
    RegisterEvents();
}

void UI_HomeDefense::DoTutor() {
    // The lesson arranges the player's own defence: another player's base, shown read-only, is no place for it.
    if (mOtherPlayerType_ >= 0) return;
    // Runs once: it needs the homeland's unlock stage and a flag that is still clear.
    PersonFields& flags = Manager<PersonFields>();
    if (Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_Homeland || flags.mIsHomelandTutor3) return;
    Tutor_Button.SetActive(true);
    // The lesson can outlast the window, so its end goes through a handle that is tested first.
    const Handle<UI_HomeDefense> self(this);
    UI_TutorManager::GetInstance()->RunTutorWithName(std::string(kDefenceLesson), [self] {
        if (self) self->Tutor_Button.SetActive(false);
    });
    // Set when the lesson starts, not when it ends, so leaving halfway does not start it again on
    // the next opening.
    flags.mIsHomelandTutor3 = true;
    AccountOps::UpdateTeachVars();
}

// The window works on its own copy of the deck table. Call this after the layouts change and
// before drawing from them, or the window keeps showing the old deck. A selected deck without an
// entry leaves the current one null, which the callers must expect.
void UI_HomeDefense::RefreshCurrentPlatformConfigData() {
    mHLPlatformConfigDataDic_ =
        mOtherPlayerType_ >= 0 ? Layouts().mHLOtherPlayerPlatformConfigDataDic_ : Layouts().mHLPlatformConfigDataDic_;
    const auto found = mHLPlatformConfigDataDic_.find(Layouts().mCurSelectPlatformId_);
    mCurrentHLPlatformConfigData_ = found != mHLPlatformConfigDataDic_.end() ? found->second : nullptr;
}

// Everything about an enemy starts switched off, and the player's own base stops there. The rest
// turns the window into a read-only view and offers at most one way to attack.
void UI_HomeDefense::InitOtherPlayerUI() {
    Icon_Enemy.SetActive(false);
    Btn_StartGame.SetActive(false);
    Btn_StartGame_Free.SetActive(false);
    Btn_FightBack.SetActive(false);
    if (mOtherPlayerType_ < 0) return;
    mHLPlatformConfigDataDic_ = Layouts().mHLOtherPlayerPlatformConfigDataDic_;
    Icon_Enemy.SetActive(mOtherPlayerType_ != eRankedBase);
    for (const View<Node>* hidden : {&Two_button, &Energy_Board}) hidden->SetActive(false);
    // The slots come down into the place of the page buttons, below the deck's cannons.
    if (Booster && Two_button) {
        UiRect& slots = UiRect::Of(*Booster);
        // The shift is relative: slots at y 300 over buttons 120 high end at 180. Running this
        // twice on one window would move them twice.
        slots.SetAnchoredPosition(eAxisY, slots.AnchoredPosition().y - UiRect::Of(*Two_button).Height());
    }
    Btn_GotoBox.SetActive(false);
    Btn_Fuse.SetActive(false);
    Btn_Test.SetActive(false);
    const int raidsToday = Manager<HomelandRecord>().mHLFreeEnterGameTimes_;
    // The two raid buttons exclude each other, as one needs the count at or above the limit and
    // the other below it. Both need a raid target opened for attack.
    Btn_StartGame.SetActive(mOtherPlayerType_ == eRaidTarget && mIsAtk_ && raidsToday >= kFreeRaidsADay);
    Btn_StartGame_Free.SetActive(mOtherPlayerType_ == eRaidTarget && mIsAtk_ && raidsToday < kFreeRaidsADay);
    // With 3600 seconds left the button shows; at 0, or with 14401 left, it does not. An end time
    // of 0 means there is no revenge to take.
    const int64_t left = mEndTimeStemp - Calendar::GetTimeStamp(false);
    Btn_FightBack.SetActive(mOtherPlayerType_ == eRevengeTarget && mIsAtk_ && mEndTimeStemp != 0 && left > 0 &&
                            left <= kMostRevengeSeconds);
}

// Runs before InitUI, which sets the first toggle silently and then calls the deck handler itself.
void UI_HomeDefense::BindButtons() {
    Btn_Platform->OnClick.Add(this, [this] { OpenPage(Page::ePlatform); });
    Btn_Cannon->OnClick.Add(this, [this] { OpenPage(Page::eCannon); });
    Btn_Boss->OnClick.Add(this, [this] { OpenPage(Page::eBoss); });
    button_look::EvenLabels({&Btn_Platform->GetNode(), &Btn_Cannon->GetNode(), &Btn_Boss->GetNode()});
    const View<Toggle>* decks[] = {&Btn_Platform1, &Btn_Platform2, &Btn_Platform3};
    for (int deck = 0; deck < HomelandLayouts::kDecks; ++deck) {
        if (*decks[deck]) (*decks[deck])->OnValueChanged.Add(this, [this, deck](bool on) { OnDeckToggle(deck, on); });
    }
    Btn_Test->OnClick.Add(this, [this] { TestBattle(); });
    // The forge and the chest are windows of their own and may close after this one has gone, so
    // their callbacks hold a handle and test it.
    const Handle<UI_HomeDefense> self(this);
    // Fusing spends cannons, so the list, the fuse hint and the totals are drawn again once the
    // forge closes.
    Btn_Fuse->OnClick.Add(this, [self] {
        if (const auto forge = Open("UI_Home_Forge"))
            forge->OnDestroyCallBack.Add([self] {
                if (self) self->RefreshCannonShow();
            });
    });
    // The chest may have added boosters to the store, so the booster list is read again when it
    // closes.
    Btn_GotoBox->OnClick.Add(this, [self] {
        if (const auto chest = Open("UI_Home_FortChest"))
            chest->OnDestroyCallBack.Add([self] {
                if (self) self->RefreshBoosterView();
            });
    });
    Btn_Restore->OnClick.Add(this, [this] {
        Btn_Restore->SetInteractable(false);
        KeloSdk::Instance().RestorePayments();
        Btn_Restore->SetInteractable(true);
    });
    Btn_StartGame->OnClick.Add(this, [this] { Attack(true); });
    Btn_StartGame_Free->OnClick.Add(this, [this] { Attack(false); });
    Btn_FightBack->OnClick.Add(this, [this] { Revenge(); });
    Btn_Back->OnClick.Add(this, [this] { Back(); });
    // The back key does the same as the back button. OnDisposed has to undo this registration,
    // since it names this window's node.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self] {
        if (!self) return;
        // Turned off before going back; when that leaves an open page, PlatformGoDown turns it on
        // again at the end of its glide.
        Manager<CurrentBattle>().IsClickResponse = false;
        self->Back();
    });
}

void UI_HomeDefense::InitUI() {
    // For another player the stage came in through SetOtherPlayerData; without a usable one the
    // player's own progress decides which decks are open.
    if (mPlayerStage_ < 1) mPlayerStage_ = Running<PlayerProgress>().mAchieveStage_;
    struct Lock {
        const View<Toggle>& toggle;
        const View<Node>& locked;
        const View<Text>& caption;
        const View<Node>& mark;
        int stage;
    };
    // The first deck has no entry, because it has no lock. Each entry ties a toggle to its cover,
    // caption, mark and the stage that opens it.
    const Lock locks[] = {
        {Btn_Platform2, Platform2_Locked, Text_Platform2_Locked, Deck2, UnlockStages::UL_HL_UnlockDeck2},
        {Btn_Platform3, Platform3_Locked, Text_Platform3_Locked, Deck3, UnlockStages::UL_HL_UnlockDeck3}};
    for (const Lock& lock : locks) {
        const bool open = mPlayerStage_ >= lock.stage;
        lock.locked.SetActive(!open);
        lock.mark.SetActive(open);
        if (lock.toggle) lock.toggle->SetInteractable(open);
        if (lock.caption) lock.caption->SetText(Format(mDeckStr_, UnlockStages::ShownStage(lock.stage)));
        // Another player's decks show only as far as that player has come.
        if (mOtherPlayerType_ >= 0) lock.toggle.SetActive(open);
    }
    StartRoutine(InitBackground(), "InitBackground");
    // Another player's base opens on the first deck. The player's own returns to the remembered
    // one: -1 gives deck 0 and 2 gives deck 2, while a number past the last deck leaves first at
    // -1 and nothing is selected.
    int first = -1;
    const int remembered = Layouts().mCurSelectPlatformId_;
    if (mOtherPlayerType_ >= 0 || remembered < 0) {
        first = 0;
    } else if (remembered < HomelandLayouts::kDecks) {
        first = remembered;
    }
    const View<Toggle>* decks[] = {&Btn_Platform1, &Btn_Platform2, &Btn_Platform3};
    // The toggle is set without its event and the handler is called by hand, so the first deck is
    // drawn once. OnDeckToggle skips a deck that mCurSelectPlatformId_ already holds, so that
    // field must not name it yet.
    if (first >= 0 && *decks[first]) {
        (*decks[first])->SetOnSilently(true);
        OnDeckToggle(first, true);
    }
    // Also fills in the totals when no deck was selected above.
    RefreshAHE();
}

Routine UI_HomeDefense::InitBackground() {
    Handle<Node> prefab;
    // The window waits here while the prefab loads, so the stage node is tested again afterwards;
    // it may have gone in the meantime.
    co_await Assets::AwaitPrefab(*this, std::string(kBackground), prefab);
    if (prefab && mBackground_) Instantiate(*prefab, mBackground_)->SetLocalPosition(Vec3(0.f));
}

void UI_HomeDefense::OnDeckToggle(int deck, bool on) {
    // Changing decks also reports the toggle that went off, which is ignored, as is a second
    // report for the deck on show.
    if (!on || mCurSelectPlatformId_ == deck) return;
    // The shared id has to change before RefreshAHE, which finds the deck to add up by that id.
    Layouts().mCurSelectPlatformId_ = deck;
    mCurSelectPlatformId_ = deck;
    SwitchPlatform(deck);
    RefreshAHE();
}

// A deck without an entry is a normal state: platform and boss are cleared away and the totals
// then read zero.
void UI_HomeDefense::SwitchPlatform(int deck) {
    const auto found = mHLPlatformConfigDataDic_.find(deck);
    if (found != mHLPlatformConfigDataDic_.end() && found->second) {
        mCurrentHLPlatformConfigData_ = found->second;
        InitPlatformModel(false);
        InitBossModel();
    } else {
        RemovePlatformModel();
        DestroyChildren(mBoss_);
        mCurrentHLPlatformConfigData_ = nullptr;
        ShowEmptyBoss();
    }
}

// The handle is cleared along with the model, because touches, outlines and timelines all test it
// before use.
void UI_HomeDefense::RemovePlatformModel() {
    if (mHLPlatform_) mHLPlatform_->GetNode().Destroy();
    mHLPlatform_ = nullptr;
}

// The old model goes first, so each early return leaves an empty stage instead of the previous
// deck's platform. exchangeEffect is true just for a platform newly put on the deck, not for a
// change of deck.
void UI_HomeDefense::InitPlatformModel(bool exchangeEffect) {
    RemovePlatformModel();
    const auto& entry = mCurrentHLPlatformConfigData_;
    const auto row = entry ? PlatformRow(entry->mPlatformData_.get()) : nullptr;
    if (!row || row->mPlanTemplatePath_.empty()) return;
    if (const Handle<Node> prefab = LoadModel(row->mPlanTemplatePath_)) {
        const Handle<Node> model = Instantiate(*prefab, mPlatform_);
        model->SetLocalPosition(Vec3(0.f));
        mHLPlatform_ = model->GetComponent<HL_Platform>();
        if (mHLPlatform_) {
            mHLPlatform_->ShowOrHideExchangeFX(exchangeEffect);
            // A new model has new mounts without outlines, so they are drawn again if a cannon is
            // still chosen.
            SetAllCanEquipBatteryOutline();
            // Opening the cannon page paused the former model; one built while that page is open
            // has to be paused too.
            if (mPage_ == Page::eCannon) mHLPlatform_->PauseTimeLines();
        }
    }
    // Comes after the platform, since the cannons stand on its mounts; without a model it does
    // nothing.
    InitCannonModel();
}

void UI_HomeDefense::InitCannonModel() {
    const auto& entry = mCurrentHLPlatformConfigData_;
    if (!entry || entry->mHL_CannnonConfigDataList_.empty() || !mHLPlatform_) return;
    const auto& slots = mHLPlatform_->mBatteryList_;
    // A model with fewer mounts than the deck has cannons gets none at all, rather than a part of
    // them.
    if (slots.size() < entry->mHL_CannnonConfigDataList_.size()) return;
    for (const auto& placed : entry->mHL_CannnonConfigDataList_) {
        const int slot = placed->mEquipBatteryIndex_;
        // On a model with 4 mounts, slots 0 to 3 are filled; a record with slot 4 or -1 is skipped
        // and the others are still placed.
        if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[slot]) continue;
        slots[slot]->CreateCannonObject(placed);
    }
}

// The old boss is cleared in every case. A deck with no boss shows the empty icon; a boss whose
// row or model is missing hides the icon and leaves the place bare.
void UI_HomeDefense::InitBossModel() {
    DestroyChildren(mBoss_);
    const auto& entry = mCurrentHLPlatformConfigData_;
    if (!entry) return;
    if (!entry->mBossData_) return ShowEmptyBoss();
    Icon_Boss.SetActive(false);
    const auto row = Running<HomelandCatalogue>().GetHomelandBossData(entry->mBossData_->mDataIndex_);
    if (!row || row->mShowBossTemplatePath_.empty()) return;
    if (const Handle<Node> prefab = LoadModel(row->mShowBossTemplatePath_))
        Instantiate(*prefab, mBoss_)->SetLocalPosition(Vec3(0.f));
}

void UI_HomeDefense::ShowEmptyBoss() {
    // The icon stays hidden on the platform and cannon pages; PlatformGoDown decides on it again
    // once such a page is left.
    Icon_Boss.SetActive(mPage_ != Page::ePlatform && mPage_ != Page::eCannon);
}

// Puts a starting platform on the second and third deck when the player has reached its stage, has
// nothing set there and holds at least one unit of that platform.
void UI_HomeDefense::SetDefaultPlatform() {
    if (mOtherPlayerType_ >= 0) return;
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    const auto& own = Layouts().mHLPlatformConfigDataDic_;
    const std::pair<int, uint32_t> defaults[] = {{1, kDefaultDeck2Platform}, {2, kDefaultDeck3Platform}};
    // Runs parallel to the defaults above: entry i here is the stage needed for the deck in entry
    // i there.
    const int stages[] = {UnlockStages::UL_HL_UnlockDeck2, UnlockStages::UL_HL_UnlockDeck3};
    for (int i = 0; i < 2; ++i) {
        const auto [deck, itemId] = defaults[i];
        if (stage < stages[i] || own.contains(deck)) continue;
        const auto platform = Manager<HomelandStock>().GetHLPlatformDataById(static_cast<int>(itemId));
        if (!platform || platform->mCount_ < 1) continue;
        // The callback takes nothing from the window, so the answer is stored even if the window
        // has closed. The managers may be gone too, hence the test before they are touched.
        PlaneTcp::HomelandLayoutOps::HomelandSetPlatform(
            deck, HomelandConverters::ConvertTo(*platform), false, [](bool success, auto layout, auto increase) {
                if (!success || !HasManager()) return;
                if (layout) Layouts().RefreshHLPlatformConfigData(*layout);
                if (!increase) return;
                HomelandStock& stock = Manager<HomelandStock>();
                stock.RefreshHLPlatformData(increase->platformarray(), true);
                stock.RefreshHLCannonData(increase->cannonarray(), true);
                stock.RefreshHLBossData(increase->bossplanearray(), true);
            });
    }
}

// Other windows reach this one through these names, so renaming one here cuts that link without
// any error.
void UI_HomeDefense::RegisterEvents() {
    Listen("RefreshPlatformShow", [this] { RefreshPlatformShow(); });
    Listen("EquipPlatform", [this] {
        // The deck is read again before the models are built, because they are made from
        // mCurrentHLPlatformConfigData_.
        RefreshCurrentPlatformConfigData();
        InitPlatformModel(true);
        InitBossModel();
        RefreshAHE();
    });
    Listen("UnEquipPlatform", [this] {
        // Counts the decks in the window's own copy, which has not been read again yet: with one
        // deck the event is ignored, with two or more the platform is taken away.
        if (mHLPlatformConfigDataDic_.size() <= 1) return;
        RefreshCurrentPlatformConfigData();
        mCurrentHLPlatformConfigData_ = nullptr;
        RemovePlatformModel();
    });
    Listen("RefreshCannonShow", [this] { RefreshCannonShow(); });
    Listen("UnEquipCannon", [this] { UnEquipCannon(); });
    Listen("RefreshBossShow", [this] { RefreshBossShow(); });
    Listen("EquipBoss", [this] {
        RefreshCurrentPlatformConfigData();
        InitBossModel();
        RefreshAHE();
    });
    Listen("UnEquipBoss", [this] {
        RefreshCurrentPlatformConfigData();
        DestroyChildren(mBoss_);
        ShowEmptyBoss();
        RefreshAHE();
    });
    Listen("SetAllCanEquipBatteryOutline", [this] { SetAllCanEquipBatteryOutline(); });
    Listen("PlatformJumpTo", [this](const std::string& row) {
        // The list gets its records before the jump, so the index refers to the order now on
        // screen.
        RefreshPlatformShow();
        const auto list = Scroll_View_Platform
                              ? Scroll_View_Platform->GetComponent<EnhancedScrollController_HomePlatform>()
                              : nullptr;
        int index = 0;
        // Text that is no number leaves the index at 0, and the clamp below lifts a negative one:
        // "7" jumps to 7, "-2" and "abc" to 0.
        std::from_chars(row.data(), row.data() + row.size(), index);
        if (list && list->scroller) list->scroller->JumpToDataIndex(std::max(0, index));
    });
    Listen("HL_PlatformGoDown", [this] {
        // Jumps down at once, without the glide of PlatformGoDown and without what that does on
        // arrival.
        if (mHomeland_) mHomeland_->SetLocalPosition(kDown);
    });
    Listen("Equipment_HomeLand_Booster", [this] {
        RefreshBoosterView();
        ShowBoosterItem();
        showAddBooster();
    });
    Listen("BoosterDataChange_RefreshAHE", [this] { RefreshAHE(); });
    Listen("GetBooster_Begain_Show", [this] { ShowBoosterPanel(); });
}

// Pages.

void UI_HomeDefense::OpenPage(Page page) {
    switch (page) {
        case Page::ePlatform:
            Icon_Boss.SetActive(false);
            EnterPage(SelectPlatform);
            EnterPage(Energy_Board);
            // The page is recorded because code that runs later depends on it: Back undoes it,
            // ShowEmptyBoss hides the icon by it and InitPlatformModel pauses new models by it.
            mPage_ = page;
            RefreshPlatformShow();
            PlatformGoUp(false);
            Btn_Restore.SetActive(false);
            break;
        case Page::eCannon:
            Icon_Boss.SetActive(false);
            EnterPage(SelectCannon);
            EnterPage(Energy_Board);
            mPage_ = page;
            RefreshCannonShow();
            PlatformGoUp(false);
            // Back starts the timelines again when this page is left.
            if (mHLPlatform_) mHLPlatform_->PauseTimeLines();
            Btn_Fuse.SetActive(true);
            Btn_GotoBox.SetActive(true);
            break;
        case Page::eBoss:
            EnterPage(SelectBoss);
            mPage_ = page;
            RefreshBossShow();
            PlatformGoUp(true);
            break;
        // The booster page is opened by showBoosterIndex, which also needs to know the slot, so
        // there is nothing to do here.
        case Page::eBooster:
        case Page::eNone:
            break;
    }
}

// Goes back one step. With a page open it folds that page away and lowers the stage, undoing what
// OpenPage or showBoosterIndex did; with none open it closes the window and returns to the
// homeland's hub.
void UI_HomeDefense::Back() {
    Layouts().mCurSelectCannonData_ = nullptr;
    // The page is reset before anything is undone, so a second press during the glide already
    // counts as leaving the window.
    const Page page = std::exchange(mPage_, Page::eNone);
    switch (page) {
        case Page::ePlatform:
            LeavePage(SelectPlatform);
            LeavePage(Energy_Board);
            CancelAllBatteryOutline();
            PlatformGoDown();
            Btn_Restore.SetActive(false);
            return;
        case Page::eCannon:
            LeavePage(SelectCannon);
            LeavePage(Energy_Board);
            CancelAllBatteryOutline();
            PlatformGoDown();
            if (mHLPlatform_) mHLPlatform_->ResumeTimeLines();
            Btn_Fuse.SetActive(false);
            Btn_GotoBox.SetActive(false);
            return;
        case Page::eBoss:
            LeavePage(SelectBoss);
            CancelAllBatteryOutline();
            PlatformGoDown();
            return;
        case Page::eBooster:
            LeavePage(SelectBooster);
            CancelAllBatteryOutline();
            PlatformGoDown();
            Btn_GotoBox.SetActive(false);
            return;
        case Page::eNone:
            break;
    }
    // Copied out because the window is closed before the loading callback runs, so the callback
    // must not read its fields.
    const int type = mOtherPlayerType_;
    // The deck chosen in another player's base must not carry over: -1 makes the player's own base
    // open on its first deck.
    if (type >= 0) Layouts().mCurSelectPlatformId_ = -1;
    Close();
    UI_Loading_Home::PopHomelandLoading([type] {
        const auto hub = Open("UI_Home_Initial");
        if (!hub || type < 0) return;
        // Back on the raid window's tab that this base was opened from.
        if (const auto initial = hub->GetNode().GetComponent<UI_Home_Initial>())
            initial->SetCreateCallback([type] { homeland_windows::OpenRaids(type); });
    });
}

void UI_HomeDefense::PlatformGoUp(bool withBoss) {
    // Hidden for as long as a page is open; PlatformGoDown brings it back, and only in the
    // player's own base.
    Btn_Test.SetActive(false);
    if (mHomeland_) Tween(this).MoveLocal(mHomeland_, withBoss ? kUpWithBoss : kPageUp, kMoveSeconds);
}

void UI_HomeDefense::PlatformGoDown() {
    if (!mHomeland_) return;
    // The icon, the test button and the click response come back when the glide ends, not when it
    // starts.
    Tween(this).MoveLocal(mHomeland_, kDown, kMoveSeconds).OnComplete([this] {
        Icon_Boss.SetActive(!mCurrentHLPlatformConfigData_ || !mCurrentHLPlatformConfigData_->mBossData_);
        Btn_Test.SetActive(mOtherPlayerType_ < 0);
        Manager<CurrentBattle>().IsClickResponse = true;
    });
}

// The lists.

void UI_HomeDefense::RefreshPlatformShow() {
    // Sorts a copy, so the order of the stock itself is left alone.
    auto records = Manager<HomelandStock>().mHLPlatformDataList_;
    SortForList<HL_PlatformData>(records, [](const HL_PlatformData& platform) {
        const auto row = PlatformRow(&platform);
        // A record without a catalogue row gets quality -1 and so sinks to the end of the list.
        return row ? static_cast<int>(row->mQualityType_) : -1;
    });
    const auto list =
        Scroll_View_Platform ? Scroll_View_Platform->GetComponent<EnhancedScrollController_HomePlatform>() : nullptr;
    if (list) list->SetData(std::make_shared<std::vector<std::shared_ptr<HL_PlatformData>>>(records));
    RefreshAHE();
}

// Shows the stock and everything that depends on it, including the fuse hint and the totals; it
// runs after a cannon is placed, taken off or fused.
void UI_HomeDefense::RefreshCannonShow() {
    auto records = Manager<HomelandStock>().SplitHLCannonDataByCount();
    SortForList<HL_CannonData>(records, [](const HL_CannonData& cannon) {
        const auto row = CannonRow(&cannon);
        return row ? static_cast<int>(row->mQualityType_) : -1;
    });
    const auto list = SelectCannon ? SelectCannon->GetComponent<EnhancedScrollController_HomeCannon>() : nullptr;
    if (list) list->SetData(std::make_shared<std::vector<std::shared_ptr<HL_CannonData>>>(records));
    RefreshFuseHint();
    RefreshAHE();
}

void UI_HomeDefense::RefreshBossShow() {
    auto records = Manager<HomelandStock>().mHLBossDataList_;
    SortForList<HL_BossData>(records, [](const HL_BossData& boss) {
        const auto row = Running<HomelandCatalogue>().GetHomelandBossData(boss.mDataIndex_);
        return row ? static_cast<int>(row->mQualityType_) : -1;
    });
    const auto list = SelectBoss ? SelectBoss->GetComponent<EnhancedScrollController_HomeBoss>() : nullptr;
    if (list) list->SetData(std::make_shared<std::vector<std::shared_ptr<HL_BossData>>>(records));
    RefreshAHE();
}

// Adds up units per row, whatever their level: one record with 2 and another with 1 of the same
// row make 3 and light the hint. Cannons of a quality above eYellow are left out. The first row to
// reach the count ends the search.
void UI_HomeDefense::RefreshFuseHint() {
    OrderedMap<int, int> units;
    for (const auto& cannon : Manager<HomelandStock>().mHLCannonDataList_) {
        const auto row = CannonRow(cannon.get());
        if (!row || static_cast<int>(row->mQualityType_) > static_cast<int>(QualityType::eYellow)) continue;
        int& held = units[cannon->mDataIndex_];
        held += cannon->mCount_;
        if (held >= kFuseUnits) return Mark_Hint_Fuse.SetActive(true);
    }
    Mark_Hint_Fuse.SetActive(false);
}

// Placing cannons.

void UI_HomeDefense::Update() {
    // Touches count once Init has run through, and not in another player's base, whose mounts
    // cannot be changed.
    if (mIsSetUp_ && mOtherPlayerType_ < 0) TouchSlots();
}

// Turns a touch on a mount into an action: with a cannon chosen it tries to place it there,
// otherwise it opens the pop-up of the cannon that stands there.
void UI_HomeDefense::TouchSlots() {
    if (Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::eBegan) return;
    // A touch on a widget belongs to that widget and must not also reach the mount behind it.
    // During a lesson this test is skipped.
    if (!UI_TutorManager::GetInstance()->IsTutoring() && Pointers::IsOverWidget(touch.fingerId)) return;
    const Handle<Camera> camera = Camera::Main();
    if (!camera || !mHLPlatform_) return;
    const auto hit = Physics3D::Raycast(camera->ScreenToRay(touch.position), kRayLength, kSlotLayers);
    if (!hit) return;
    // Kept after the touch, as UnEquipCannon uses it to know which mount to clear. It is negative
    // when the collider belongs to no mount.
    mCurrentSelectBatteryIndex_ = mHLPlatform_->GetBatteryIndex(hit->collider->GetNode());
    if (mCurrentSelectBatteryIndex_ < 0) return;
    const Handle<HL_PlatformItem> slot = mHLPlatform_->mBatteryList_[mCurrentSelectBatteryIndex_];
    auto chosen = Layouts().mCurSelectCannonData_;
    // A cannon chosen before a trip to the forge may have been spent there: the stock decides, and a choice of which
    // none is left is dropped.
    if (chosen && !IsInStock(*chosen)) {
        Layouts().mCurSelectCannonData_ = nullptr;
        CancelAllBatteryOutline();
        chosen = nullptr;
    }
    if (chosen) {
        // The cannon already on the mount is passed along so that its energy is not counted
        // against the new one.
        const auto replaced = slot->IsPutCannon() ? slot->GetCannonData() : nullptr;
        // When the energy does not suffice, the tip is shown and the code runs on to the end, so
        // an occupied mount still opens its pop-up outside a lesson.
        if (IsCanAddCannon(chosen.get(), replaced.get())) {
            const int deck = mCurrentHLPlatformConfigData_->mPlatformData_->mEquipPosition_;
            // Copied because another touch can change the field before the answer arrives.
            const int at = mCurrentSelectBatteryIndex_;
            const Handle<UI_HomeDefense> self(this);
            PlaneTcp::HomelandLayoutOps::HomelandSetCannon(
                deck, at, HomelandConverters::ConvertTo(*chosen), false,
                [self, chosen, at](bool success, auto layout, auto increase, auto) {
                    if (!success || !self) return;
                    // The model may have been replaced or removed while the request was under way,
                    // so it and the slot number are tested again.
                    if (self->mHLPlatform_ && at < static_cast<int>(self->mHLPlatform_->mBatteryList_.size())) {
                        auto entry = std::make_shared<HL_CannonConfigData>();
                        entry->Init(chosen, at);
                        self->mHLPlatform_->mBatteryList_[at]->CreateCannonObject(entry);
                    }
                    // Layouts and stock are updated first; the window's deck, the cannon list and
                    // the totals are read from them right after.
                    if (layout) Layouts().RefreshHLPlatformConfigData(*layout);
                    if (increase) Manager<HomelandStock>().RefreshHLCannonData(increase->cannonarray(), true);
                    self->RefreshCurrentPlatformConfigData();
                    self->RefreshCannonShow();
                    self->CancelAllBatteryOutline();
                    Layouts().mCurSelectCannonData_ = nullptr;
                    // The lesson moves on when a placement succeeds, not when a mount is merely
                    // touched.
                    if (UI_TutorManager::GetInstance()->IsTutoring()) UI_TutorManager::GetInstance()->GoNextTutor();
                });
            return;
        }
    }
    // A lesson lets touches through to the mounts for a placement only. The pop-up would open under its dimming, over
    // the deck that the lesson waits for, with its close button dimmed and the back key off: no way out.
    if (slot->IsPutCannon() && !UI_TutorManager::GetInstance()->IsTutoring()) slot->PopHomeCannonEquip();
}

bool UI_HomeDefense::IsInStock(const HL_CannonData& cannon) {
    // The stock is searched by the item id that the converter makes from the record. A record that
    // is still there with a count of 0 counts as used up.
    const auto held =
        Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(HomelandConverters::ConvertTo(cannon).itemid()));
    return held && held->mCount_ > 0;
}

// Compares the deck's energy after the change with the platform's limit. With a limit of 20 and
// cannons of 8 and 7, one of 9 on an empty mount makes 24 and is refused; in place of the 7 it
// makes 17 and fits. Hitting the limit exactly is allowed. A refusal for energy shows a tip, so
// call this for a real attempt and not as a silent test.
bool UI_HomeDefense::IsCanAddCannon(const HL_CannonData* chosen, const HL_CannonData* replaced) const {
    if (!chosen || !mCurrentHLPlatformConfigData_) return false;
    const auto platform = PlatformRow(mCurrentHLPlatformConfigData_->mPlatformData_.get());
    const int limit = platform ? platform->mEnergyLimit_ : 0;
    int load = 0;
    for (const auto& placed : mCurrentHLPlatformConfigData_->mHL_CannnonConfigDataList_) {
        if (const auto row = CannonRow(placed->mHLCannonData_.get())) load += row->mEnergyLimit_;
    }
    if (const auto row = CannonRow(replaced)) load -= row->mEnergyLimit_;
    if (const auto row = CannonRow(chosen)) load += row->mEnergyLimit_;
    if (limit >= load) return true;
    Running<Tips>().ShowTips(kEnergyShortTip);
    return false;
}

void UI_HomeDefense::SetAllCanEquipBatteryOutline() {
    // Without a chosen cannon there is nothing to point out, so callers may run this at any time.
    if (!Layouts().mCurSelectCannonData_ || !mHLPlatform_) return;
    for (const Handle<HL_PlatformItem>& slot : mHLPlatform_->mBatteryList_)
        if (slot) slot->SetOutline();
}

void UI_HomeDefense::CancelAllBatteryOutline() {
    if (!mHLPlatform_) return;
    for (const Handle<HL_PlatformItem>& slot : mHLPlatform_->mBatteryList_)
        if (slot) slot->CancelOutline();
}

// Clears the mount touched last. The request is the one used for placing, with true in place of
// false to take the cannon off.
void UI_HomeDefense::UnEquipCannon() {
    if (mCurrentSelectBatteryIndex_ < 0 || !mCurrentHLPlatformConfigData_ ||
        !mCurrentHLPlatformConfigData_->mPlatformData_)
        return;
    const int deck = mCurrentHLPlatformConfigData_->mPlatformData_->mEquipPosition_;
    const int at = mCurrentSelectBatteryIndex_;
    const auto chosen = Layouts().mCurSelectCannonData_;
    const HLCannonItem item = chosen ? HomelandConverters::ConvertTo(*chosen) : HLCannonItem();
    const Handle<UI_HomeDefense> self(this);
    PlaneTcp::HomelandLayoutOps::HomelandSetCannon(
        deck, at, item, true, [self, at](bool success, auto layout, auto increase, auto) {
            if (!success || !self) return;
            if (layout) Layouts().RefreshHLPlatformConfigData(*layout);
            if (increase) Manager<HomelandStock>().RefreshHLCannonData(increase->cannonarray(), true);
            // The deck is read again before the list is redrawn, so the totals no longer include
            // the removed cannon.
            self->RefreshCurrentPlatformConfigData();
            if (self->mHLPlatform_ && at < static_cast<int>(self->mHLPlatform_->mBatteryList_.size()))
                self->mHLPlatform_->mBatteryList_[at]->RemoveCannonObject();
            self->RefreshCannonShow();
            Layouts().mCurSelectCannonData_ = nullptr;
        });
}

// The summary.

const SharedList<HL_BoosterData>& UI_HomeDefense::CountedBoosters() const {
    // Hands back a reference to the manager's own list, not a copy. Another player's list gets
    // there through SetOtherPlayerData.
    const HomelandBoosters& boosters = Manager<HomelandBoosters>();
    return mOtherPlayerType_ >= 0 ? boosters.mHLOtherBoosterList_ : boosters.mHLBoosterDataList_;
}

// Raises a value by each running booster whose item type lies from first to last, both included.
// Boosters build on one another: 1000 with 10 and 20 percent becomes 1100, then 1320, not 1300.
// Fractions are cut off at each step, so 55 with 10 percent gives 60.
int64_t UI_HomeDefense::Boosted(int64_t value, const SharedList<HL_BoosterData>& boosters, int first, int last) {
    const int64_t now = Calendar::GetTimeStamp(true);
    for (const auto& booster : boosters) {
        // A booster whose end time equals the present moment has already run out.
        if (!booster || !booster->mData || booster->mEndTime_ <= now || booster->changeValut < 1) continue;
        const int type = static_cast<int>(booster->mData->mItemType_);
        if (type < first || type > last) continue;
        value += value * booster->changeValut / 100;
    }
    return value;
}

// Adds up attack, hp and energy of the selected deck. It reads the deck again first, so callers
// need not do so for the sake of the totals.
void UI_HomeDefense::RefreshAHE() {
    RefreshCurrentPlatformConfigData();
    if (!mCurrentHLPlatformConfigData_) {
        Text_Cannon_Atk_Num->SetText("0");
        Text_Cannon_Life_Num->SetText("0");
        Text_Cannon_Energy_Num->SetText("0/0");
        return;
    }
    const auto& entry = *mCurrentHLPlatformConfigData_;
    const auto& boosters = CountedBoosters();
    int64_t attack = 0, hp = 0, used = 0, limit = 0;
    if (const auto row = PlatformRow(entry.mPlatformData_.get())) {
        // The platform's own values go in without boosters; those apply to cannons and the boss.
        attack = row->GetAtkValue(entry.mPlatformData_->mLv_);
        hp = row->GetHpValue(entry.mPlatformData_->mLv_);
        limit = row->mEnergyLimit_;
    }
    for (const auto& placed : entry.mHL_CannnonConfigDataList_) {
        const auto& cannon = placed->mHLCannonData_;
        const auto row = CannonRow(cannon.get());
        if (!row) continue;
        // Each cannon is boosted by itself before it is added, so fractions are lost per cannon:
        // two of 55 with 10 percent give 60 + 60 = 120, not 121.
        attack += Boosted(row->GetAtkValue(cannon->mLv_), boosters, kCannonAtkFirst, kCannonAtkLast);
        hp += Boosted(row->GetHpValue(cannon->mLv_), boosters, kCannonHpFirst, kCannonHpLast);
        // The same field name has two roles: in a cannon's row it is the energy the cannon takes
        // up, in a platform's row the energy it offers.
        used += row->mEnergyLimit_;
    }
    if (entry.mBossData_) {
        if (const auto row = Running<HomelandCatalogue>().GetHomelandBossData(entry.mBossData_->mDataIndex_)) {
            // The bonus from the boss stock counts only while this deck has a boss with a known
            // row. It is boosted in the boss ranges, apart from the boss's own value.
            const auto bonus = Manager<HomelandStock>().GetAllBossAttribute();
            attack += Boosted(row->GetAtkValue(entry.mBossData_->mLv_), boosters, kBossAtkFirst, kBossAtkLast) +
                      Boosted(bonus.attack, boosters, kBossAtkFirst, kBossAtkLast);
            hp += Boosted(row->GetHpValue(entry.mBossData_->mLv_), boosters, kBossHpFirst, kBossHpLast) +
                  Boosted(bonus.hp, boosters, kBossHpFirst, kBossHpLast);
        }
    }
    Text_Cannon_Atk_Num->SetText(ShortNumber(attack));
    Text_Cannon_Life_Num->SetText(ShortNumber(hp));
    // Red starts above the limit: 20 of 20 is still green, 21 of 20 is red. The colour covers the
    // used figure alone.
    const std::string colour = limit < used ? "<color=#FF0000>" : "<color=#00FF00>";
    Text_Cannon_Energy_Num->SetText(colour + ShortNumber(used) + "</color>/" + ShortNumber(limit));
}

// Battles.

void UI_HomeDefense::TestBattle() {
    // Another battle's hand-over: the battle on its way is the one paid for.
    if (battle_hand_over::UnderWay()) return;
    // Stays locked from here on, so a second tap cannot start the battle again.
    Btn_Test->SetInteractable(false);
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eTest;
    // A test fights against the player's own decks; StartBattle puts the other player's decks in
    // the same place.
    Layouts().mHLInGamePlatformConfigDataDic_ = Layouts().mHLPlatformConfigDataDic_;
    HomelandRaid::SetCurrentHomelandMode();
    StartRoutine(WaitToBattle(), "WaitToBattle");
}

// Paid and free raids send the same request. They differ in the button that is locked and in the
// stamina test, and no stamina is deducted here.
void UI_HomeDefense::Attack(bool paid) {
    if (battle_hand_over::UnderWay()) return;
    const View<Button>& button = paid ? Btn_StartGame : Btn_StartGame_Free;
    button->SetInteractable(false);
    if (paid && Running<Wallet>().mStamina_ < kRaidStamina) {
        Running<Tips>().ShowTips(kNoStaminaTip);
        // The button stays locked until this routine has opened the purchase window and unlocks
        // it.
        StartRoutine(WaitShowBuyEnegy(), "WaitShowBuyEnegy");
        return;
    }
    const Handle<UI_HomeDefense> self(this);
    PlaneTcp::HomelandRaidOps::HomelandInvade(
        Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_,
        [self, paid](bool success, bool invaded, const std::string&, int64_t start) {
            // A raid that begins keeps its button locked: another tap before the battle would ask for a second.
            if (self && (!success || invaded))
                (paid ? self->Btn_StartGame : self->Btn_StartGame_Free)->SetInteractable(true);
            if (!success) return;
            // A target that is already being invaded ends here with a tip and no battle.
            if (invaded) return (void)Running<Tips>().ShowTips(kInvadedTip);
            // Needs nothing from the window, so a raid that was granted starts even if the window
            // has closed in the meantime.
            StartBattle(false, start);
        });
}

void UI_HomeDefense::Revenge() {
    if (battle_hand_over::UnderWay()) return;
    Btn_FightBack->SetInteractable(false);
    const Handle<UI_HomeDefense> self(this);
    PlaneTcp::HomelandRaidOps::HomelandRevenge(Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_,
                                               Manager<HomelandRaid>().mRevengeAttackedTime_,
                                               [self](bool success, bool valid, auto layout, int64_t start) {
                                                   // A failed request and a revenge that no longer
                                                   // holds end the same way: the button is released and
                                                   // no battle starts.
                                                   if (!success || !valid) {
                                                       if (self) self->Btn_FightBack->SetInteractable(true);
                                                       return;
                                                   }
                                                   // The target's latest layout has to be stored first,
                                                   // because StartBattle copies the decks to fight from
                                                   // that table.
                                                   if (layout)
                                                       Layouts().RefreshHLOtherPlayerPlatformConfigData(*layout);
                                                   StartBattle(true, start);
                                               });
}

void UI_HomeDefense::StartBattle(bool revenge, int64_t start) {
    using Mode = HomelandBoosters::HLBattleModeType;
    // Everything the battle reads is set before the routine starts: the kind of battle, its start
    // time, the target and the decks.
    Manager<HomelandBoosters>().mHLBattleModeType_ = revenge ? Mode::eRevenge : Mode::eAtk;
    Manager<HomelandRaid>().mHLStartGameTime_ = start;
    // Copied so that the raid keeps its target even if another player is selected later.
    Manager<HomelandRaid>().mHLTargetUUID_ = Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_;
    Layouts().mHLInGamePlatformConfigDataDic_ = Layouts().mHLOtherPlayerPlatformConfigDataDic_;
    HomelandRaid::SetCurrentHomelandMode();
    // Runs on the manager, not on the window, because the answer to a raid can arrive after the
    // window has closed.
    facets::CurrentManager().StartRoutine(WaitToBattle(), "WaitToBattle");
}

Routine UI_HomeDefense::WaitToBattle() {
    // Gives the frame in which the battle was requested time to finish before the game state
    // changes.
    co_await NextFrame();
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

Routine UI_HomeDefense::WaitShowBuyEnegy() {
    co_await Seconds(kBuyEnergyDelay);
    Open("UI_BuyEnergy_Popup");
    // Releases the lock that Attack left on the paid button when it found too little stamina.
    Btn_StartGame->SetInteractable(true);
}

// The boosters.

void UI_HomeDefense::initBoosterEquip() {
    const char* slots[kBoosterSlots] = {"Booster_Add1", "Booster_Add2", "Booster_Add3", "Booster_Add4"};
    AddBoosterBtns.clear();
    for (int i = 0; i < kBoosterSlots; ++i) {
        const Handle<Node> button = GetNode().FindDescendant(slots[i]);
        if (!button || !Booster_item) continue;
        AddBoosterBtns.push_back(button);
        const Handle<Node> copy = Instantiate(*Booster_item.Get(), button);
        // Each copy is laid exactly over its slot and, for the four equip slots, stays hidden
        // until ShowBoosterItem finds a running booster for it.
        copy->SetLocalPosition(Vec3(0.f));
        copy->SetActive(true);
        const auto cell = copy->GetComponent<RowCell_HomeBooster>();
        if (cell) {
            cell->Hide();
            cell->ClickAction([this, i] { showBoosterIndex(i); });
        }
        if (const auto image = button->GetComponent<Image>()) image->SetEnabled(true);
        if (const auto press = button->GetComponent<Button>())
            press->OnClick.Add(this, [this, i] { showBoosterIndex(i); });
        // Added even when the cell is missing, so that homeBoosters grows in step with
        // AddBoosterBtns; readers test the entry first.
        homeBoosters.push_back(cell);
    }
    for (const Handle<Node>& holder : mShowboosterContents) {
        if (!holder || !Booster_item) continue;
        const Handle<Node> copy = Instantiate(*Booster_item.Get(), holder);
        copy->SetLocalPosition(Vec3(0.f));
        copy->SetActive(true);
        const auto cell = copy->GetComponent<RowCell_HomeBooster>();
        // The cells inside the booster page only show what is equipped, so a tap on them does
        // nothing.
        if (cell) cell->ClickAction([] {});
        showBoosters.push_back(cell);
    }
    for (int k = 0; k < static_cast<int>(mShowBoosterToggleList.size()); ++k) {
        const Handle<Toggle>& toggle = mShowBoosterToggleList[k];
        if (!toggle) continue;
        toggle->OnValueChanged.Add(this, [this, k](bool on) {
            // Switching slots also reports the toggle that went off; acting on it would undo
            // nothing and name the wrong slot.
            if (!on) return;
            AddBoosterIndex = k;
            // Passes the new slot number on as text to whoever listens for this name.
            UI_Manager::Refresh("UpDataEquipBooster_PlatIndex", ToText(k));
        });
    }
    ShowBoosterItem();
    ShowBoosterPanel();
}

// Another player's slots are shown in any case; the player's own wait for the flag in the manager.
void UI_HomeDefense::ShowBoosterPanel() {
    Booster.SetActive(mOtherPlayerType_ >= 0 || Manager<HomelandBoosters>().mIsShowBoosterPlat);
}

void UI_HomeDefense::ShowBoosterItem() {
    // First all slot pictures are turned on, then those with a running booster are turned off, so
    // a booster that ran out gives its slot picture back.
    for (const Handle<Node>& button : AddBoosterBtns)
        if (const auto image = button->GetComponent<Image>()) image->SetEnabled(true);
    const bool other = mOtherPlayerType_ >= 0;
    const SharedList<HL_BoosterData>& list = other ? otherBooster : Manager<HomelandBoosters>().mHLBoosterDataList_;
    // SetOtherPlayerData ensures the full length; a list that was never set is left undrawn.
    if (other && list.size() != kBoosterSlots) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    for (size_t i = 0; i < list.size() && i < AddBoosterBtns.size(); ++i) {
        const auto& booster = list[i];
        if (!booster || !booster->mData || booster->mEndTime_ <= now) continue;
        if (const auto image = AddBoosterBtns[i]->GetComponent<Image>()) image->SetEnabled(false);
        // The record names the slot it belongs to; the number is checked before use because it
        // comes with the data.
        const int at = booster->platIndex_;
        if (at >= 0 && at < static_cast<int>(homeBoosters.size()) && homeBoosters[at])
            homeBoosters[at]->SetData(*booster);
    }
}

// Opens the booster page for one slot. The slot is stored first, since both the list and the
// toggles are set up from AddBoosterIndex.
void UI_HomeDefense::showBoosterIndex(int slot) {
    if (mOtherPlayerType_ >= 0) return;
    AddBoosterIndex = slot;
    EnterPage(SelectBooster);
    mPage_ = Page::eBooster;
    RefreshBoosterView();
    Icon_Boss.SetActive(false);
    PlatformGoUp(false);
    showAddBooster();
    Btn_GotoBox.SetActive(true);
}

void UI_HomeDefense::RefreshBoosterView() {
    const auto held = Running<Storage>().GetAllHomeLanderBooster();
    Text_Booster_empty.SetActive(held.empty());
    const auto list =
        Scroll_View_Booster ? Scroll_View_Booster->GetComponent<EnhancedScrollController_HomeBooster>() : nullptr;
    // The slot goes along with the items, so the list knows where a chosen booster is to be put.
    if (list) list->SetData(std::make_shared<std::vector<std::shared_ptr<ItemData>>>(held), AddBoosterIndex);
}

void UI_HomeDefense::showAddBooster() {
    const auto& boosters = Manager<HomelandBoosters>().mHLBoosterDataList_;
    // Cell i shows booster i; a cell past the end of the list, or one without item data, is
    // emptied and hidden so that no former booster stays visible.
    for (size_t i = 0; i < showBoosters.size(); ++i) {
        const Handle<RowCell_HomeBooster>& cell = showBoosters[i];
        if (!cell) continue;
        if (i < boosters.size() && boosters[i] && boosters[i]->mData) {
            cell->SetData(*boosters[i]);
        } else {
            cell->clearData();
            cell->Hide();
        }
    }
    // The group turns the other three off; turning one off first would turn it on again, and move the slot.
    const int slot = AddBoosterIndex;
    if (slot >= 0 && slot < static_cast<int>(mShowBoosterToggleList.size()) && mShowBoosterToggleList[slot])
        mShowBoosterToggleList[slot]->SetOn(true);
}

void UI_HomeDefense::OnDisposed() {
    // These nodes belong to the scene and not to the window, so the models hung on them would stay
    // behind when it closes.
    for (const Handle<Node>& holder : {mBackground_, mPlatform_, mBoss_}) DestroyChildren(holder);
    // The choice is shared through the layouts and would otherwise outlive the window. At shutdown
    // the managers may already be gone, hence the test.
    if (HasManager()) Layouts().mCurSelectCannonData_ = nullptr;
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeDefense, UI_WindowBase, mShowBoosterToggleList, mShowboosterContents);
