#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

struct HL_DataBase;

/// Shows the platforms and cannons that the base has just received, a page at a time: ten cannons, each on the glow of
/// its quality, or two platforms, popping in one after another. Closing a page shows the next; closing the last
/// closes the window. The records are the player's already; this window only shows them.
class UI_GotItemInHomeland final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_GotItemInHomeland";
    static constexpr int kCannonPage = 10;
    static constexpr int kPlatformPage = 2;

    void InitWithData(std::shared_ptr<HL_DataBase> record, bool refresh);
    void InitWithData(const std::vector<std::shared_ptr<HL_DataBase>>& records, bool refresh);
    void Init() override;
    void ShowLog(std::string_view text) const;

    void LoadDataList() {}
    void ReadyToShow();
    /// Clears the page, then shows the next or closes.
    void CloseAction();

    /// The records of the page shown, the objects placed so far and the places of the page.
    const std::vector<std::shared_ptr<HL_DataBase>>& CurrentPage() const { return mCurShowDataList; }
    const std::vector<Handle<Node>>& ShownObjects() const { return mItemShowList; }
    const std::vector<Handle<Node>>& Placeholders() const { return mPlaceholders; }
    int PagesShown() const { return mShowTimes; }

    /// The glow under a cannon, by quality from 0.
    std::vector<Handle<Node>> EquipParticles;

private:
    void OnDisposed() override;
    Routine ShowItems();
    void ClearPage();
    void Place(Handle<Node> shown, size_t& place);

    std::vector<std::shared_ptr<HL_DataBase>> mAllDataList;
    std::vector<std::shared_ptr<HL_DataBase>> mCurShowDataList;
    std::vector<Handle<Node>> mItemShowList;
    std::vector<Handle<Node>> mPlaceholders;
    std::vector<Handle<Node>> mTempBgParticleList;
    int mShowTimes = 0;
    int mPageCount_ = kCannonPage;
    bool mRefreshUI = false;
    RoutineHandle mShowRoutine_;

    View<Node> ItemGroup{this, "ItemGroup"};
    View<Node> Platform{this, "Platform"};
    View<Button> Btn_Close{this, "Btn_Close"};
};
