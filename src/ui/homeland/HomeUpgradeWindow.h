#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/ItemType.h"
#include "data/table/DataType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/sync/UpgradeBatches.h"
#include "ui/widgets/input/ButtonExtension.h"

class ItemData;
struct HL_DataBase;
struct HomelandUnit;

namespace engine {
class SpriteSheet;
}

/// What the home base's item windows share: a platform's, a cannon's or a guardian's level raised step by step with
/// gold and its material. Each step is taken from the player's stock at once and shown; the steps of one window go to
/// the server together when it is destroyed, and a refusal gives back only that window's levels and costs, so that
/// another window opened on the same record meanwhile keeps its own.
class HomeUpgradeWindow : public UI_WindowBase {
public:
    static constexpr int kHintClicks = 3;
    /// A tapped step's show, during which the window's buttons take no taps.
    static constexpr float kTapShowSeconds = 1.8f;

    /// One step: a tap runs it short, each repeat of a held press long.
    void UpgradeStep(bool longPress);
    void CloseWindow();
    int LevelsRaised() const { return mStepsTaken_; }
    /// The attack or HP line: the value at the level, and the next level's gain while there is one. The buy windows
    /// write a unit's first level by it too, so that one figure reads alike in both.
    static std::string StatText(int showText, int value, int gain, bool withGain);

    int mCostGoldCount_ = 0;
    int mCostMaterialCount_ = 0;
    /// The level at the opening.
    int mTempLv_ = 1;
    /// What this window's steps have taken and the server has not yet confirmed.
    int mTempCostGoldCount_ = 0;
    int mTempCostMaterialCount_ = 0;
    int mClickUpdateTimes_ = 0;
    /// The window changed something: the lists redraw when it goes.
    bool mIsNeedRefresh_ = false;
    std::shared_ptr<ItemData> mMaterialData_;
    std::string mLvStr_;
    std::string mUpgradeUseStr_;
    /// Set in the layout.
    Handle<Node> mLevelUpParticle_;

    /// What a window's steps leave for the server when it goes. The reply may come long after the window.
    struct Pending {
        std::shared_ptr<HL_DataBase> record;
        int levels = 0;
        int gold = 0;
        int material = 0;
        ItemType materialType = ItemType::eNone;
        /// Of the costs, those that no total of the server's has settled since they were spent.
        UpgradeBatches::Unsettled unsettled;

        bool IsDue() const { return gold > 0 && material > 0; }
        /// Takes back the levels and the costs of these steps alone, less what a total of the server's that came
        /// since has already set right.
        void Undo() const;
    };

protected:
    struct Cost {
        int gold = 0;
        int material = 0;
    };

    /// The record whose level the steps raise, and its kind's row.
    virtual std::shared_ptr<HL_DataBase> Record() const = 0;
    virtual const HomelandUnit* Unit() const = 0;
    /// The price of the step up from that level.
    virtual Cost CostAt(int level) const = 0;
    /// Called when the material is short, after the press repeat has stopped and the tip has shown.
    virtual void OnMaterialShort() {}
    /// Called at the start of every step that is not refused for the level.
    virtual void OnStepTried() { mIsNeedRefresh_ = true; }
    virtual void RefreshUI() = 0;
    // What the level-up show pops, and redraws at each peak.
    virtual Handle<Node> LevelLabel() const = 0;
    virtual void DrawLevel() = 0;
    virtual std::vector<Handle<Button>> LockedByTap() const = 0;
    virtual std::vector<std::pair<Handle<Node>, std::function<void()>>> StatLines() = 0;
    /// Null for none.
    virtual Handle<Node> ParticleAnchor() const { return nullptr; }

    ItemType MaterialType() const;
    /// The stock, the cost and their colours, with the hint that both are enough.
    void RefreshCosts(Handle<Text> coin, Handle<Text> material, Handle<Node> hint, Handle<Button> upgrade);
    enum class Stat { eAttack, eHp };
    /// The unit's stat at the record's level, with the next level's gain when asked for and there is a next level.
    void DrawStat(Handle<Text> label, Stat stat, bool withGain) const;
    /// The record's level against the unit's highest.
    void DrawLevelLine(Handle<Text> label) const;
    /// Wires a long-press upgrade button; a tap runs only while the button takes taps.
    void WireUpgradeButton(Handle<Button> button, Handle<ButtonExtension> press);
    /// The material's icon, and its details on a tap.
    void WireMaterial(Handle<Button> item, Handle<Image> icon);
    /// Redraws when a purchase of one of those charge types, or of gold, has come in.
    void RefreshOnPayment(const std::string& payId, std::initializer_list<int> materialPacks);
    Pending TakePending() const;
    /// Fires the refresh event when there was a change, once the reply is in, or at once when nothing went.
    static void RefreshAfter(bool needRefresh, const char* event);
    /// After an answer that moved the record on or off a deck: the lists redraw when the window goes, or at once
    /// when it went before the answer came.
    static void RefreshWhenGone(Handle<HomeUpgradeWindow> window, const char* event);
    static void ShowIcon(Image& image, const std::shared_ptr<SpriteSheet>& atlas, std::string_view path);

    /// The buttons that a tap's show, or a request on its way, keeps from a second tap.
    void EnableBtns(bool enable);

    Handle<ButtonExtension> mPress_;
    int mStepsTaken_ = 0;
    UpgradeBatches::Unsettled mUnsettled_;

private:
    Routine ShowLevelUp(bool longPress);
};
