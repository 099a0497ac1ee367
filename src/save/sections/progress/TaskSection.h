#pragma once

class ArchiveData;

/// A facet of GameManager: the daily, weekly and main tasks in the archive. Start-up does not read them: the server
/// has them.
class TaskSection {
public:
    static void SaveTaskData(ArchiveData* data, bool isDirectSave);
    /// Daily tasks that cannot be read start the day afresh, and the rest is still read.
    static void LoadTaskData(ArchiveData* data);
    /// Every change is saved as it happens, so this has nothing to do.
    static void ForceSaveTaskData() {}
};
