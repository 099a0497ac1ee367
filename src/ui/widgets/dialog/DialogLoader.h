#pragma once

#include <array>
#include <memory>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/dialog/DialogAsset.h"

/// Plays a story dialog on up to three speakers' places of a window: each Show puts the next line on its side, types it
/// out on real time, fits its size to the box and shows the speaker's figure. Figures are made once for each path
/// and move from side to side. It belongs to its window, and its typing ends with the window.
class DialogLoader {
public:
    explicit DialogLoader(std::string_view path);
    explicit DialogLoader(std::shared_ptr<DialogAsset> asset);

    void Reset();
    /// For each side: its root, the text box, the name box and the figure's parent; any may be missing.
    void SetControl(float duration, Handle<Node> leftRoot, Handle<Text> leftText, Handle<Text> leftName,
                    Handle<Node> leftShow, Handle<Node> rightRoot, Handle<Text> rightText, Handle<Text> rightName,
                    Handle<Node> rightShow, Handle<Node> middleRoot = {}, Handle<Text> middleText = {},
                    Handle<Text> middleName = {}, Handle<Node> middleShow = {});
    bool MoveNext();
    const DialogClip* Current() const { return mCurrent; }
    bool IsEnd() const { return static_cast<int>(mDialogs_.size()) < mIndex_; }
    bool IsTextActionPlaying() const { return mTextingTweener_.IsPlaying(); }
    /// Shows the whole of a line that is still being typed.
    void Skip();
    void ReShow(float delay = 0.f);
    /// The next line, typed over `duration` seconds, or the bound time for a negative one. False when there is none.
    bool Show(float duration = -1.f, bool isRichText = true);
    /// The font size for a text without blanks in a box, by rows and columns of square characters.
    static int FontSizeWithoutSpaces(int length, Vec2 box, float lineSpacing);

    bool mIsOnlyShowOne_ = true;
    bool IsUseLocalization = true;
    bool EnableDialogPrefab = true;

private:
    void FitFontSize(Text& box, const std::string& text) const;
    void ShowFigure(int slot, const DialogClip& line);

    std::shared_ptr<DialogAsset> mDialogAsset_;
    std::vector<DialogClip> mDialogs_;
    const DialogClip* mCurrent = nullptr;
    int mIndex_ = 0;
    std::array<Handle<Node>, 3> mControlRoot_;
    std::array<Handle<Text>, 3> mTextControl_;
    std::array<Handle<Text>, 3> mNameControl_;
    std::array<Handle<Node>, 3> mShowControl_;
    std::array<Handle<Node>, 3> mCurShow_;
    Tween mTextingTweener_;
    float mDuration_ = 5.f;
    OrderedMap<std::string, Handle<Node>> mShowPerfabDic_;
};
