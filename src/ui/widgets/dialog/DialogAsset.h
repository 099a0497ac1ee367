#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/Prelude.h"

enum class DialogPos { eLeft = 0, eRight = 1, eMiddle = 2, eCount = 3 };

/// One line of a story dialog: who says what, from which side, with which figure.
struct DialogClip {
    DialogPos mDialogPos_ = DialogPos::eLeft;
    /// A text key, unless the player is told not to localize.
    std::string mName_;
    /// The figure, a prefab; "_en" is added to the path for the English-style pictures.
    std::string mShowPrefabPath_;
    /// An animation to play on the figure's skeleton, if any.
    std::string mShowPrefabAddData_;
    /// The analytics event that the line sends.
    std::optional<std::string> mDotStr_;
    std::string mContent_;
};

/// A story dialog's script, a data asset below "DialogMsg/".
class DialogAsset final : public Asset {
public:
    void AddNewDialogClip() { mDialogs_.emplace_back(); }

    std::vector<DialogClip> mDialogs_;
};
