#pragma once

#include "framework/Prelude.h"

/// Sends the text to the back end's error log.
void UploadArchiveError(const std::string& report);
/// Fires for each such text.
Event<const std::string&>& OnArchiveError();

/// Runs the steps. A failure ends them, and is logged and uploaded as the label, " | Exception :" and its text.
/// Without a label, the text stands alone.
void RunArchiveSteps(std::string_view label, const std::function<void()>& steps);
