#pragma once

#include "data/loading/RecordAssets.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/Prelude.h"

/// A callback for a record's GetIcon that puts the picture on the renderer, if that is still there.
inline SpriteCallback ShowOn(Handle<SpriteRenderer> renderer) {
    return [renderer](std::shared_ptr<Sprite> icon) {
        if (renderer) renderer->sprite = std::move(icon);
    };
}
