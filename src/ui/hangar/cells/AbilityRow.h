#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/hangar/ExtraAB.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A row of a plane's or a pilot's extra abilities in its upgrade window: greyed with the level that opens it, and
/// opened with a little show once the level is reached.
class AbilityRow : public Component {
public:
    static constexpr float kLockedAlpha = 0.75f;
    static constexpr float kOpenSeconds = 0.3f;

    /// The last level seen starts at the one given.
    void InitWithData(const ExtraAB& data, int level);
    /// After each change of the level.
    void CheckLevel(int level);

    View<Node> Bg_Type{this, "Bg_Type"};
    View<Text> Text_status{this, "Text_status"};
    View<CanvasGroup> Status{this, "Status"};
    View<Image> Bg_Get{this, "Bg_Get"};
    View<Node> Icon_Get{this, "Icon_Get"};
    View<Node> Icon_Locked{this, "Icon_Locked"};
    View<Text> Text_UnlockLevel{this, "Text_UnlockLevel"};

protected:
    /// The bonuses of that kind are to be added up again.
    virtual void MarkDirty() const {}

private:
    void OnStart() override;
    void PlayUnlock();

    std::optional<ExtraAB> mData;
    int mLastLv = 1;
    int mLevel = 1;
};

/// One row for each ability, copied from the template row beside it, which stays hidden. They run in the order of
/// the levels that open them, so that the list reads as the road ahead; abilities of one level keep the table's order.
template <class Row, class Ability>
std::vector<Handle<Row>> CopyAbilityRows(Row& templateRow, const std::vector<Ability>& abilities, int level) {
    Node& original = templateRow.GetNode();
    original.SetActive(false);
    std::vector<const Ability*> byLevel;
    for (const Ability& ability : abilities) byLevel.push_back(&ability);
    std::ranges::stable_sort(byLevel, {}, [](const Ability* ability) { return ability->mActiveLv_; });
    std::vector<Handle<Row>> rows;
    for (const Ability* entry : byLevel) {
        const Ability& ability = *entry;
        const Handle<Node> copy = Instantiate(original, original.Parent());
        copy->SetActive(true);
        const auto row = copy->template GetComponent<Row>();
        row->InitWithData(ability, level);
        rows.push_back(row);
    }
    return rows;
}
