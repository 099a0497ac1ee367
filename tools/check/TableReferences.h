#pragma once

#include <filesystem>

/// Looks up what the tables' cells name, from the table stage's list in that folder. A text that does not exist is
/// logged as an error. The game does without a missing sprite or asset, so those are only listed, in a file beside it.
void CheckTableReferences(const std::filesystem::path& generatedFolder);
