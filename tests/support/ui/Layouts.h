#pragma once

#include <string_view>

#include "framework/Prelude.h"

/// A prefab spawned for its layout alone: the code of its windows and of the play page is switched off, since it
/// would fill the layout, or close it for want of data.
void KeepOnlyLayout(Node& holder);

/// A label by its path: the first name is looked for anywhere below `root`, the rest below that.
Handle<Node> FindLabel(const Node& root, std::string_view path);

/// Shows the node and every node above it.
void ShowWithParents(Handle<Node> node);
