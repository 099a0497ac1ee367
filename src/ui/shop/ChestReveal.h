#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "data/items/ItemType.h"
#include "data/rules/QualityType.h"
#include "framework/Prelude.h"
#include "game/flow/show/OrvelGameDataId.h"

class BaseEquipmentData;

/// What the two chest-opening panels share: effects from the pool, the wish check and the look of each quality.
namespace chest_reveal {

/// A pooled effect under `parent`, or none when its prototype is missing.
Handle<Node> FromPool(std::string_view prototype, Handle<Node> parent, Vec3 at, float scale);

/// Counts `opens` chests towards the wish, and marks it met by the first piece of its table that lies on the wished
/// row or up to three rows below it; only the wished row itself starts the count again. Saves the count.
void CheckWish(std::span<const std::shared_ptr<BaseEquipmentData>> pieces, int opens);

/// A chest reply's wished piece and count, kept and saved whenever the reply brought pieces, panel or not.
void StoreWish(int wish, int wishRate);

/// A chest reply taken up, panel or not: without pieces it shows the quiet tip and is false; with them it keeps the
/// wish (`StoreWish`) and is true.
bool TakeReply(bool broughtPieces, int wish, int wishRate);

/// What the server sold after its panel has gone: the price is taken and the pieces go to the bag all the same.
void KeepUnshown(ItemType paidWith, int price, std::span<const std::shared_ptr<BaseEquipmentData>> pieces);

struct QualityLook {
    std::string_view glow;
    OrvelGameDataId sound;
};
/// The glow behind a shown piece and the sound that it makes.
QualityLook LookOf(QualityType quality);

}  // namespace chest_reveal
