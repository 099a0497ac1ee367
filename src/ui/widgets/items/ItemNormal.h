#pragma once

#include <optional>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/items/ItemShow.h"

class ItemData;

/// The view of a plain item: a currency, a material, a key, a card. It shows the item's picture over the frame of its
/// quality, its count as "x{0}", and the marks of pilot materials and homeland boosters.
class ItemNormal final : public ItemShow {
public:
    /// From the template "Item_Normal"; null without a record.
    static Handle<ItemNormal> CreateItemFromPool(const std::shared_ptr<ItemData>& record);

    void InitWithData(const std::shared_ptr<ItemData>& record);
    /// Swaps in another record with a shrink, a grow and a counting number, on real time.
    void ReloadWithData(const std::shared_ptr<ItemData>& newData, float duration);
    const std::shared_ptr<ItemData>& GetItemData() const { return mData; }

    void SetClickEnable(bool tag) override;
    void SetCountShow(bool isShow) override;
    void HideCountText(bool isHide) override;
    void PoolStore() override;
    void SetCountText(std::string text) { mNumTxt->SetText(std::move(text)); }
    void SetBackgroundVisible(bool visible);
    void SetRaycastTarget(bool catches);
    /// For records that borrow this view, such as planes and pilots: the sign of their kind until their picture comes.
    void ShowGlyphOf(const BaseItemData& record);
    /// Shows in the corner what the goods were traded from (the experience of a settlement), until the next record.
    void ShowTradedFrom(const ItemData& was);

    View<Image> mIcon{this, "Icon"};
    View<Text> mNumTxt{this, "Text_Num"};
    /// Windows hang animated effects here.
    View<Node> mEffectPos{this, "EffectPos"};
    View<Node> mPilot_Icon{this, "Pilot_Icon"};
    View<Image> mOrigin_Icon{this, "Origin_Icon"};

private:
    friend Reflect<ItemNormal>;

    void OnStart() override;
    void OnDestroy() override;
    void OnClick();
    void ShowBoosterMark();

    /// The booster mark, where the template has one.
    Handle<Node> spIcon;
    std::shared_ptr<ItemData> mData;
    Handle<Image> mIconBak;
    bool mIsShowCount_ = true;
    /// Its size as its prototype made it, which a view taken from the pool gets back from a layout that stretched it.
    std::optional<Vec2> mPrototypeSize_;
    Tween mReload_;
};
