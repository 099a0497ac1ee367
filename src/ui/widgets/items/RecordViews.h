#pragma once

#include "framework/Prelude.h"

class BaseItemData;
class ItemEquip;
class ItemNormal;

/// The small views in which the windows show a reward.
class RecordViews {
public:
    /// A view from its pool: an ItemEquip for equipment, and an ItemNormal for an item, a plane or a pilot. Empty when
    /// the record is not shown in a View.
    template <class View>
    static Handle<View> CreateEquipmentOrItem(const std::shared_ptr<BaseItemData>& record) {
        Handle<Node> view;
        if (std::is_same_v<View, ItemNormal>) view = CreateItemView(record);
        if (std::is_same_v<View, ItemEquip>) view = CreateEquipmentView(record);
        return view ? view->GetComponent<View>() : Handle<View>();
    }

private:
    static Handle<Node> CreateItemView(const std::shared_ptr<BaseItemData>& record);
    static Handle<Node> CreateEquipmentView(const std::shared_ptr<BaseItemData>& record);
};
