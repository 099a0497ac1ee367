// The windows' answers to what the battle's flow asks of them.

#include "game/flow/BattleWindows.h"

#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/endless/UI_Endless_SelectPlane.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/battle/supply/UI_Supply.h"
#include "ui/battle/wheel/UI_LuckyWheel.h"
#include "ui/pvp/UI_PvpEnd.h"

namespace {

// The methods that take a window's node look up the component they need on it and do nothing if it
// is absent. Those that need the battle's HUD search for it at each call instead of keeping a
// handle, since it may be closed between two calls.
class Windows final : public BattleWindows {
public:
    void ShowSkillChoice(Node& window, int level) override {
        if (const auto choice = window.GetComponent<UI_SelectSkill>()) choice->setLvDataIndex(level, nullptr);
    }
    void ShowStartingChoice(Node& window, int tag, const std::vector<int>& offered) override {
        const auto picker = window.GetComponent<UI_SelectSkill>();
        if (!picker) return;
        // The list stays the caller's and is passed by address. An empty one becomes null, so the
        // picker gets either null or at least one skill.
        picker->setLvDataIndex(0, offered.empty() ? nullptr : &offered);
        // Only a choice that was not handed in is saved under the tag.
        if (offered.empty()) picker->SaveRandSkill(tag);
    }
    void ShowSavedEndlessChoice(Node& window) override {
        if (const auto picker = window.GetComponent<UI_Endless_SelectSkill>()) picker->SetLocalSkill();
    }
    void KeepSkillChoicesAhead() override { UI_SelectSkill::KeepCopiesAhead(); }
    void OnPlaneChosen(Node& window, std::function<void(int)> chosen) override {
        if (const auto choice = window.GetComponent<UI_Endless_SelectPlane>()) choice->SelectAction(std::move(chosen));
    }

    void ShowWheel(Node& window, LuckyWheelType type) override {
        if (const auto lucky = window.GetComponent<UI_LuckyWheel>()) lucky->setTableType(type);
    }
    void ShowShop(Node& window, int shop, bool pausePlayer) override {
        if (const auto panel = ShopPanel(window)) panel->InitUIInfo(shop, pausePlayer);
    }
    void ShowEndlessShop(Node& window, int shop) override {
        if (const auto panel = ShopPanel(window)) panel->InitUIInfoInEndless(shop, false);
    }
    void ShowSupply(Node& window, bool angel) override {
        const auto supply = window.GetComponent<UI_Supply>();
        if (!supply) return;
        angel ? supply->ShowAngel() : supply->ShowDevil();
    }

    Handle<Node> ExpSlot() override {
        const auto hud = UI_InGame::Find();
        // A null handle means that there is no HUD, so the caller has to test it before use.
        return hud ? hud->GetCurExpTransform() : nullptr;
    }
    Handle<Node> ExpIcon() override {
        const auto hud = UI_InGame::Find();
        return hud ? hud->GetExpIconTransform() : nullptr;
    }
    void ReadySkillCaption(const std::string& caption, int line) override {
        if (const auto hud = UI_InGame::Find()) hud->ReadySkillCaption(caption, line);
    }
    std::optional<int64_t> GameTime() override {
        const auto hud = UI_InGame::Find();
        // An empty optional keeps "no HUD" apart from a game time of zero.
        return hud ? std::optional(hud->GetGameTime()) : std::nullopt;
    }

    void ShowDuelStates(const PvpDuel::PlayerStates* players) override {
        // Without a HUD the states are dropped; nothing is kept for one that opens later.
        if (const auto hud = UI_InGame::Find()) {
            hud->RefreshPvpUI(players);
            hud->PvpTipsOffline();
        }
    }
    void OpenDuelEnd(bool isWin, const PvpDuel::PlayerStates* players) override {
        if (const auto end = UI_Manager::Open<UI_PvpEnd>()) end->OnInit(isWin, players);
    }

private:
    /// The merchant's panel, which describes its goods in the window's own description panel.
    static Handle<Panel_Shop_ExpSAComponent> ShopPanel(Node& window) {
        const auto merchant = window.GetComponent<UI_InGame_Shop_Exp>();
        if (!merchant || !merchant->Panel_Shop_Exp) return nullptr;
        // Set at each lookup, so the panel has its description parent before ShowShop or
        // ShowEndlessShop goes on to fill it with goods.
        merchant->Panel_Shop_Exp->SetDecribeParent(merchant->Panel_Item_Desc);
        return Handle<Panel_Shop_ExpSAComponent>(merchant->Panel_Shop_Exp);
    }
};

// Has to stand above kSource, which is built from it: objects of one file are initialised from top
// to bottom.
Windows kWindows;
const BattleWindows::Source kSource(kWindows);

}  // namespace
