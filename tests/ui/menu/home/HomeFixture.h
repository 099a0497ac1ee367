#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/base/Format.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/TaskBook.h"
#include "support/game/NewPlayer.h"

#include <doctest/doctest.h>

#include <span>

/// Stands in for a window of a feature that is not in the game yet.
class UI_HomeStandIn final : public UI_WindowBase {
public:
    void Init() override {}
};

/// The windows that the page may open, as stand-ins that a test can see and close, or the real one.
inline constexpr std::string_view kWindows[] = {"UI_ResumeGame", "UI_ComeBack_ChestKey", "UI_DynamicOffer"};
/// The windows of the game itself that the page may open, counted and closed like the stand-ins.
inline constexpr std::string_view kGameWindows[] = {"UI_Adv_Activity",        "UI_Exciting_Activities",
                                                    "UI_Holiday_Christmas",   "UI_OfferGift_FlashSale",
                                                    "UI_OfferGift_LoginPack", "UI_OfferGift_BoostPack"};

/// A new player's game in the menu scene, with the page's checks waiting to be put on a page.
struct Home {
    Home() {
        *SessionFlags::IsUseTcp = false;
        for (const std::string_view name : kWindows) {
            // Those are the game's own.
            if (name == "UI_ResumeGame" || name == "UI_DynamicOffer" || name == "UI_ComeBack_ChestKey") continue;
            game.AddFile(
                Format("Windows/Test/{0}.xml", name),
                Format(R"xml(<Node name="{0}"><Canvas/><UI_Window autoRegister="false"/><UI_HomeStandIn/></Node>)xml",
                       name));
        }
        game.Start();
        Running<TaskBook>().mCurDayIndex_ = 8;
        Running<PlayerProgress>().mAchieveStage_ = 3;
        // The menu's first lessons are behind this player.
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    }

    /// The play page opens, with the checks as its child.
    Handle<Node> OpenPage() {
        page = game.Spawn(R"xml(<Node name="Page_Play"><Canvas/><Include path="Menu/Home/HomeChecks"/></Node>)xml");
        return page;
    }

    /// Runs until the queue has opened what it will open, closing each window as it comes, and counts them.
    std::map<std::string, int> OpenedWindows(double seconds = 6) {
        std::map<std::string, int> opened;
        for (int step = 0; step < seconds * 10; ++step) {
            game.RunSeconds(0.1);
            for (const auto& names :
                 {std::span<const std::string_view>(kWindows), std::span<const std::string_view>(kGameWindows)}) {
                for (const std::string_view name : names) {
                    if (const auto window = UI_Manager::GetInstance()->GetWindow(name)) {
                        ++opened[std::string(name)];
                        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
                    }
                }
            }
        }
        return opened;
    }

    /// Whether a node of the page is showing, and what a label of it reads.
    bool Shown(std::string_view name) const {
        const auto node = page->FindDescendant(name);
        REQUIRE(node);
        return node->IsActive();
    }
    std::string TextOf(std::string_view name) const {
        const auto node = page->FindDescendant(name);
        REQUIRE(node);
        return node->GetComponent<Text>()->GetText();
    }

    NewPlayer game;
    Handle<Node> page;
};
