#pragma once

#include "engine/assets/Assets.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

/// A new player with the real tables and no server, for whom the play page is made as the menu makes it. The page
/// starts on the next frame, so a test can change the player first.
struct OfflinePage {
    OfflinePage() {
        *SessionFlags::IsUseTcp = false;
        // The menu's scene, for its window layers, without the menu, whose own play page would stand beside this one.
        game.Start("Scene_MainMenu");
        UI_Manager::GetInstance()->RemoveWindowByName("UI_MainMenu", true);
        game.Step();
    }

    Handle<Page_PlaySAComponent> Open() {
        const Handle<Node> board = Node::Create("Board");
        board->AddComponent<Canvas>();
        const Handle<Node> page = Instantiate(*Assets::LoadPrefab("Windows/Menu/Page_Play"), board);
        game.Step();
        return page->GetComponent<Page_PlaySAComponent>();
    }

    NewPlayer game;
};
