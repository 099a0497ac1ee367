#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: the numbered messages, and the hint of the loading screens.
class Tips {
public:
    /// In the current language; empty for a number that the table lacks.
    static std::string GetShowText(int index);

    int mLoadingTipsIndex_ = 0;
    /// The key of the text for each of the server's error codes.
    OrderedMap<int, std::string> mNetErrorCodeDataDic_;
};
