/*
 * Plays a story dialog line by line in up to three places, typing each text out over time.
 * SetControl hands over the places; then each Show takes the next line through MoveNext, finishes
 * the typing of the former one, fills the line's slot and starts a new tween. The control arrays
 * are indexed by DialogPos, so their order of left, right, middle must match the enum. mCurrent
 * points into mDialogs_, which is why Reset clears it when it refills the list. Show returns false
 * once the lines are used up.
 */
#include "ui/widgets/dialog/DialogLoader.h"

#include <utf8cpp/utf8.h>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/Analytics.h"

namespace {

// Sizes are tried from here downwards and one less than the first that fits is taken, so 27 is the
// largest font given.
constexpr int kLargestFont = 28;
// For text that does not fit even at size 1, as in a box without area.
constexpr int kFallbackFont = 14;

/// The first `count` characters that are drawn, with every tag kept, so that colours and sizes hold while typing.
std::string TypedPart(const std::u32string& text, int count) {
    std::u32string typed;
    int shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            const size_t close = text.find(U'>', i);
            // A '<' that no '>' follows is no tag; it is typed and counted like any other
            // character.
            if (close != std::u32string::npos) {
                typed += text.substr(i, close - i + 1);
                i = close;
                continue;
            }
        }
        // Tags are handled before this test, so those right behind the last counted character
        // still come along: "<b>Hi</b>" gives "<b>H" for 1 and the whole text for 2.
        if (shown == count) break;
        typed += text[i];
        ++shown;
    }
    return utf8::utf32to8(typed);
}

// Follows the same tag rule as TypedPart, and the two must change together: the tween ends at this
// number, where TypedPart has to give the whole text. "<b>Hi</b>" counts 2.
int DrawnLength(const std::u32string& text) {
    int length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            const size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                i = close;
                continue;
            }
        }
        ++length;
    }
    return length;
}

}  // namespace

DialogLoader::DialogLoader(std::string_view path) : DialogLoader(Assets::Load<DialogAsset>(path)) {}

DialogLoader::DialogLoader(std::shared_ptr<DialogAsset> asset) : mDialogAsset_(std::move(asset)) {
    Reset();
}

void DialogLoader::Reset() {
    if (mDialogAsset_) mDialogs_ = mDialogAsset_->mDialogs_;
    mIndex_ = 0;
    mCurrent = nullptr;
}

void DialogLoader::SetControl(float duration, Handle<Node> leftRoot, Handle<Text> leftText, Handle<Text> leftName,
                              Handle<Node> leftShow, Handle<Node> rightRoot, Handle<Text> rightText,
                              Handle<Text> rightName, Handle<Node> rightShow, Handle<Node> middleRoot,
                              Handle<Text> middleText, Handle<Text> middleName, Handle<Node> middleShow) {
    mDuration_ = duration;
    mControlRoot_ = {leftRoot, rightRoot, middleRoot};
    mTextControl_ = {leftText, rightText, middleText};
    mNameControl_ = {leftName, rightName, middleName};
    mShowControl_ = {leftShow, rightShow, middleShow};
    // With one place at a time, all roots start hidden and Show lights the one it fills; otherwise
    // their state is left alone.
    if (!mIsOnlyShowOne_) return;
    for (const Handle<Node>& root : mControlRoot_)
        if (root) root->SetActive(false);
}

bool DialogLoader::MoveNext() {
    const int count = static_cast<int>(mDialogs_.size());
    if (mIndex_ >= count) {
        // One past the count tells "run out" from "last line taken": with 3 lines the last one
        // leaves the index at 3, and the next call sets it to 4, where further calls keep it.
        mIndex_ = count + 1;
        mCurrent = nullptr;
        return false;
    }
    mCurrent = &mDialogs_[mIndex_++];
    return true;
}

void DialogLoader::Skip() {
    // Completing the tween puts the rest of the text out at once. The handle is then dropped, so a
    // later ReShow has no typing to restart.
    if (mTextingTweener_.IsActive() && !mTextingTweener_.IsComplete()) mTextingTweener_.Complete();
    mTextingTweener_ = {};
}

void DialogLoader::ReShow(float) {
    if (mTextingTweener_.IsActive() && !mTextingTweener_.IsComplete()) mTextingTweener_.Restart();
}

// Takes each character as a square of the font size and each row as that size plus the spacing.
// For 20 characters in a box of 200 by 60 with spacing 1, size 21 gives 2 rows of 9, too few; size
// 20 gives 2 rows of 10, which fits, and 19 is returned as a small margin.
int DialogLoader::FontSizeWithoutSpaces(int length, Vec2 box, float lineSpacing) {
    for (int size = kLargestFont; size >= 1; --size) {
        const int rows = static_cast<int>(std::floor(box.y / (lineSpacing + static_cast<float>(size))));
        const int columns = static_cast<int>(std::floor(box.x / static_cast<float>(size)));
        if (rows * columns >= length) return size - 1;
    }
    return kFallbackFont;
}

void DialogLoader::FitFontSize(Text& box, const std::string& text) const {
    box.SetBestFit(false);
    const Vec2 size = box.Box().Size();
    // Text with spaces is left to the box's own fitting; text without any, as in scripts written
    // without word gaps, is measured by its number of characters.
    if (text.find(' ') != std::string::npos) {
        box.SetFontSize(std::floor(box.BestFitSizeOf(text)));
    } else {
        const int length = static_cast<int>(utf8::utf8to32(text).size());
        box.SetFontSize(static_cast<float>(FontSizeWithoutSpaces(length, size, box.LineSpacing())));
    }
}

bool DialogLoader::Show(float duration, bool) {
    // At the end this returns before anything is touched, so the last line stays on view.
    if (!MoveNext() || IsEnd()) return false;
    const DialogClip& line = *mCurrent;
    if (line.mDotStr_) analytics::TrackOwnEvent(*line.mDotStr_);
    // The former tween has to end before the boxes are written, or it would go on typing its old
    // text over the new one when the same side speaks twice.
    Skip();
    const int slot = static_cast<int>(line.mDialogPos_);
    // A line with no valid side is passed over, yet the result is true so that the dialog goes on;
    // its analytics event has been sent by then.
    if (slot < 0 || slot >= static_cast<int>(DialogPos::eCount)) return true;
    if (mControlRoot_[slot]) mControlRoot_[slot]->SetActive(true);
    const auto localized = [this](const std::string& key) { return IsUseLocalization ? Localizer::Get(key) : key; };
    if (mNameControl_[slot]) mNameControl_[slot]->SetText(localized(line.mName_));
    if (const Handle<Text> box = mTextControl_[slot]) {
        const std::u32string text = utf8::utf8to32(localized(line.mContent_));
        // Fitted to the whole line before the typing starts, so the letters keep their size while
        // the text grows.
        FitFontSize(*box, utf8::utf32to8(text));
        box->SetRichText(true);
        box->SetText({});
        // A negative duration means the one given to SetControl; 0 is passed on as it is.
        const float seconds = duration < 0.f ? mDuration_ : duration;
        // The callback copies the box handle and the text, since the tween runs on after this call
        // has returned, and it tests the box on each step.
        mTextingTweener_ = Tween(box)
                               .Count(0, DrawnLength(text), seconds,
                                      [box, text](int64_t count) {
                                          if (box) box->SetText(TypedPart(text, static_cast<int>(count)));
                                      })
                               .RealTime();
    }
    // The figure is attached before the search for a skeleton, which looks through the children of
    // the slot's root.
    ShowFigure(slot, line);
    if (!line.mShowPrefabAddData_.empty() && mControlRoot_[slot]) {
        const auto skeleton = mControlRoot_[slot]->GetComponentInChildren<SkeletonGraphic>();
        if (skeleton && skeleton->HasClip(line.mShowPrefabAddData_)) skeleton->Play(line.mShowPrefabAddData_, true, 0);
    }
    if (mIsOnlyShowOne_) {
        for (int other = 0; other < static_cast<int>(DialogPos::eCount); ++other)
            if (other != slot && mControlRoot_[other]) mControlRoot_[other]->SetActive(false);
    }
    return true;
}

void DialogLoader::ShowFigure(int slot, const DialogClip& line) {
    const Handle<Node> parent = mShowControl_[slot];
    if (!parent || !EnableDialogPrefab) return;
    // The former figure is detached and hidden rather than destroyed, because the dictionary keeps
    // it for later lines.
    if (const Handle<Node> shown = mCurShow_[slot]) {
        shown->SetParent(nullptr);
        shown->SetActive(false);
    }
    // The key is the path without "_en", so the style tag matters only at the first load and a
    // stored figure keeps its style.
    Handle<Node>* figure = mShowPerfabDic_.TryGet(line.mShowPrefabPath_);
    if (!figure) {
        const std::string path = line.mShowPrefabPath_ + (Manager<SessionFlags>().mStyleTag_ ? "_en" : "");
        const Handle<Node> prefab = Assets::LoadPrefab(path);
        // The entry is made even when the prefab is not found; its empty handle ends the call
        // below, and later lines do not try the load again.
        figure = &mShowPerfabDic_[line.mShowPrefabPath_];
        if (prefab) *figure = Instantiate(*prefab);
    }
    if (!*figure) return;
    Node& node = **figure;
    node.SetActive(true);
    node.SetParent(parent, Keep::eLocal);
    node.SetLocalPosition(Vec3(0.f));
    node.SetLocalScale(Vec3(1.f));
    node.SetLocalRotation(kNoRotation);
    mCurShow_[slot] = *figure;
}

REGISTER_ENUM(DialogPos, eLeft, eRight, eMiddle, eCount);
// The fields are listed by hand, so a new field of DialogClip has to be added here as well to be
// registered.
REGISTER_RECORD(DialogClip, mDialogPos_, mName_, mShowPrefabPath_, mShowPrefabAddData_, mDotStr_, mContent_);
REGISTER_CLASS(DialogAsset, Asset, mDialogs_);
