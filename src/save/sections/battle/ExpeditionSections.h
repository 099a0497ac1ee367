#pragma once

class ArchiveData;

/// A facet of GameManager: what the plane carries from one battle of an expedition to the next, in the archive.
class ExpeditionSections {
public:
    /// Only during an expedition. `isOutGame` is for the shops and choices between its battles, whose list of skills
    /// is then saved in place of the battle's.
    static void SaveExpeditionBattleData(ArchiveData* data, bool isDirectSave, bool isOutGame);
    /// Also builds the expedition's skills anew, with their levels.
    static void LoadBattleExpeditionData(ArchiveData* data);
    /// Stores the state of an expedition that has just begun.
    static void ResetExpeditionBattleData(ArchiveData* data, bool isDirectSave);

    /// A copy of the server's record of the same, as the login brought it. Only the first call writes it.
    void SaveBattleExpeditionDataExtra(ArchiveData* data, bool isDirectSave);
    static void LoadBattleExpeditionDataExtra(ArchiveData* data);

private:
    bool misSaveExtra_ = false;
};
