#pragma once

#include <string>

// What an authoring tool can be told about a field or a service. The running game reads none of it.

/// Shows a field only while another one is set.
struct ConditionalHideAttribute {
    std::string ConditionalSourceField;
    bool HideInInspector = false;
};

/// Shows a field through the property of that name.
struct GetPropertyAttribute {
    std::string Name;
    bool GetOnce = true;
    int GetCount = 0;
};

struct ServiceFilterAttribute {
    std::string Name;
};

/// Marks a number that is a node layer.
struct LayerAttribute {};

/// Marks a text that is the name of a sorting layer.
struct SortingLayerAttribute {};
