#pragma once

#include <type_traits>

#include "framework/Prelude.h"

/// Shows or hides a node, or the node of a component, that may be missing.
template <class T>
void SetShown(const Handle<T>& part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<T, Node>) {
        part->SetActive(shown);
    } else {
        part->GetNode().SetActive(shown);
    }
}
