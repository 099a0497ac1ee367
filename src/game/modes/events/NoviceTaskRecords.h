#pragma once

#include "game/Facets.h"

class ArchiveData;
class AllNoviceTaskData;
namespace PlaneTcp {
class Person;
}

/// A facet of GameManager: the first week's tasks, which lie in the TaskBook, as the archive and the server keep them.
/// The days, tasks and chests come from the tables, so reading adds none.
class NoviceTaskRecords {
public:
    static void SaveNoviceTaskData(ArchiveData* data, bool isDirectSave);
    static void LoadNoviceTaskData(const ArchiveData* data);

    /// Null changes nothing.
    static void CheckNoviceTaskData(const AllNoviceTaskData* record);
    /// For a person without the record, the week is over. This one also takes kinds of task that are new to it.
    static void CheckNoviceTaskData(const PlaneTcp::Person& person);
    static void GenerateSyncNoviceTaskDataTcp(PlaneTcp::Person& person);
    /// The local sync carries none of it.
    static void GenerateSyncNoviceTaskData(PlaneTcp::Person&) {}
};
