#pragma once

#include <memory>

#include "framework/Prelude.h"

class BaseItemData;

/// The base of the small square views that show one record: its picture in a frame of its quality, a count or a
/// level, and a few marks. Views come from their pool and go back to it with PoolStore.
class ItemShow : public Component {
public:
    /// The view for the record's kind: items, equipment, crystals and cannons have one; anything else, or a record
    /// whose class does not fit its kind, gives null.
    static Handle<ItemShow> CreateItemShow(const std::shared_ptr<BaseItemData>& record);

    virtual void SetClickEnable(bool tag) {}
    virtual void SetCountShow(bool isShow) {}
    virtual void HideCountText(bool isHide) {}
    virtual void PoolStore() {}

    std::shared_ptr<BaseItemData> mBaseData;

protected:
    /// Active, at scale 1, anchored at its parent's centre.
    void Place();
    /// A copy of a template from its pool, by name or by the registry's number; empty without the template.
    static Handle<Node> FromPool(std::string_view templateName);
    static Handle<Node> FromPool(int templateIndex);
    /// The pool forgets a view that is destroyed while handed out, as when its window goes.
    void ForgetInPool();
};
