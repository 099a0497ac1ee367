/*
 * Covers two ways of getting at file content: icons, which answer through a callback in a later
 * frame, and the byte scrambling of ABCrypto, checked on files in a temporary folder.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/loading/ABCrypto.h"
#include "engine/core/base/Files.h"
#include "engine/render/assets/Bitmap.h"
#include "support/data/TestTables.h"

TEST_CASE("an icon arrives once in the next frame, and never for an empty or unknown key") {
    TestTables game;
    game.AddFile("Dot.png", Bitmap(2, 2).ToPng());
    BaseItemData record;
    record.mIconSpritePath_ = "Dot";
    record.mHDIconSpritePath_ = "Missing";
    int calls = 0;
    const SpriteCallback count = [&](const auto& sprite) { ++calls; };
    record.GetIcon(count);
    record.GetHDIcon(count);
    record.GetIconEN(count);
    // Nothing may answer before a step. Of the three requests only "Dot" has a file: "Missing" has
    // none, and the English key was left empty.
    CHECK(calls == 0);
    game.Step(3);
    CHECK(calls == 1);
}

TEST_CASE("a scrambled file starts with its key and restores exactly") {
    const TempFolder folder;
    const auto plain = folder.Write("plain", std::string("a\0\xFF", 3));
    // The old content is longer than the four bytes written over it, so a write that failed to
    // truncate would show.
    const auto scrambled = folder.Write("scrambled", "longer than what replaces it");
    ABCrypto::Encrypt(plain, scrambled, 1);
    // The key 1 comes first, then each byte XOR 1: 0x61 gives 0x60, 0x00 gives 0x01, 0xFF gives
    // 0xFE.
    CHECK(ReadFile(scrambled) == "\x01`\x01\xFE");
    ABCrypto::Encrypt(plain, scrambled);
    CHECK(ABCrypto::Decrypt(scrambled) == ReadFile(plain));
    // A file with nothing but its key restores to no bytes, and the target must be emptied too.
    ABCrypto::Decrypt(folder.Write("key", "k"), scrambled);
    CHECK(ReadFile(scrambled) == "");
}
