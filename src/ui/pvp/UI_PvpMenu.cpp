/*
 * Builds the duel entry page from the player's standing and wires its buttons to the other duel
 * windows. Init fills rank, score and pass progress once; afterwards the PvpMenu_RefreshPassTips
 * notice redraws only the claim marks. The main menu is hidden while this window lives and shown
 * again on disposal, so the two calls must stay paired. The two rules panels are components of
 * their own that share one way of hiding.
 */
#include "ui/pvp/UI_PvpMenu.h"

#include "data/pvp/PvpRankScoreData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Counts.h"
#include "game/session/TestEntries.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "ui/pvp/PvpPassHeader.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// Either way of closing may be missing from a panel: each is wired only if it is found.
template <class Panel>
void HideOnTaps(Panel& panel, const View<Button>& close) {
    // Holds a handle rather than the panel itself, so a tap handled after the node is gone does
    // nothing.
    const auto hide = [node = Handle<Node>(&panel.GetNode())] {
        if (node) node->SetActive(false);
    };
    if (close) close->OnClick.Add(&panel, hide);
    if (const auto clicks = panel.template GetComponent<UI_EventExtend>())
        clicks->OnClick.Add(&panel, [hide](const PointerEvent&) { hide(); });
}

}  // namespace

void Panel_Rule_PvpMenuSAComponent::OnStart() {
    HideOnTaps(*this, Btn_Close_Rule);
}

void Panel_Rule_FriendlySAComponent::OnStart() {
    HideOnTaps(*this, Btn_Close_Rule);
}

void UI_PvpMenu::Init() {
    OnInitUI();
    OnButtonListener();
    InitBattlePass();
    CheckPassTips();
    TestEntries::ShowOrHideMainMenu(false);
}

void UI_PvpMenu::OnInitUI() {
    // The label's text is its own format, so it has to be read before SetText below replaces it
    // with the score.
    mRankScoreString_ = ItemLook::FormatOf(*Text_Ladderpoints);
    const int score = Manager<PvpStanding>().mPvpRankScore_;
    if (const auto rank = Running<PvpCatalogue>().GetPvpRankScoreDataByScore(score)) {
        Text_Rank->SetText(rank->mName_());
        // The sprite is handed to a callback, which checks that the image still exists and that a
        // picture came at all.
        rank->GetIcon([icon = Handle<Image>(*Icon_Rank)](const std::shared_ptr<Sprite>& sprite) {
            if (!icon || !sprite) return;
            // The badge fills its place at the page's head, whatever the size of its picture.
            icon->SetSprite(sprite);
        });
    }
    Text_Ladderpoints->SetText(Format(mRankScoreString_, Counts::CountText(score)));
    Listen("PvpMenu_RefreshPassTips", [this] { CheckPassTips(); });
}

void UI_PvpMenu::OnButtonListener() {
    Btn_Back->OnClick.Add(this, [] { UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBack(); });
    const auto open = [](std::string_view window) {
        return [window] { UI_Manager::GetInstance()->CreateAndAddWindowByName(window); };
    };
    Btn_Friendly_Match->OnClick.Add(this, open("UI_PvpFriendlyMatch"));
    Bg_LadderPass->OnClick.Add(this, open("UI_PvpBattlePass"));
    if (Btn_Rank_Reward) Btn_Rank_Reward->OnClick.Add(this, open("UI_PvpReward"));
    Btn_Help->OnClick.Add(this, [this] { Panel_Rule_PvpMenu.SetActive(true); });
}

void UI_PvpMenu::OnBack() {
    // The back key peels off one layer at a time: open rules are hidden first, and the next press
    // closes the window. Btn_Back closes the window directly.
    if (Panel_Rule_PvpMenu && Panel_Rule_PvpMenu->IsActive()) return Panel_Rule_PvpMenu.SetActive(false);
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_PvpMenu::InitBattlePass() {
    const PvpPassProgress progress = PvpPassProgress::Of(Manager<PvpStanding>().mPvpWins_);
    Text_TMP_Pass_Level_Num->SetText(std::to_string(progress.label));
    // A negative level has no count to show, so the text is hidden and no blocks are made.
    if (progress.level < 0) {
        Text_TMP_LadderPassNum.SetActive(false);
        return;
    }
    Text_TMP_LadderPassNum->SetText(Format(ItemLook::FormatOf(*Text_TMP_LadderPassNum),
                                           Counts::CountText(progress.shown), Counts::CountText(progress.need)));
    if (!LadderPass_HollowBlock) return;
    // The block in the layout is only a pattern: it stays hidden, and its copies, which start
    // hidden like it, are switched on one by one. With need 5 and shown 2, five copies appear and
    // the first two are set as filled.
    Node& block = *LadderPass_HollowBlock;
    block.SetActive(false);
    for (int k = 0; k < progress.need; ++k) {
        const Handle<Node> copy = Instantiate(block, block.Parent());
        copy->SetActive(true);
        if (const auto cell = copy->GetComponent<LadderPass_HollowBlockSAComponent>())
            cell->SetShow(k < progress.shown);
    }
}

void UI_PvpMenu::CheckPassTips() {
    const bool claimable = PvpPassProgress::HasClaimable(Manager<PvpStanding>().mPvpWins_);
    Mark_Hint_LadderPass.SetActive(claimable);
    Bg_LadderPass_CanClaim.SetActive(claimable);
}

void UI_PvpMenu::OnDisposed() {
    TestEntries::ShowOrHideMainMenu(true);
    // The key control may already be gone when this window is disposed, hence the check.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Panel_Rule_PvpMenuSAComponent, Component);
REGISTER_CLASS(Panel_Rule_FriendlySAComponent, Component);
REGISTER_CLASS(UI_PvpMenu, UI_WindowBase);
