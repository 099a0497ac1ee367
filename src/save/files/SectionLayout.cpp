/*
 * Carries one section between the player's archive and its keys: Save and Store hand the archive a
 * text or a record, and Load runs the keys over the stored text.
 */
#include "save/files/SectionLayout.h"

#include "save/files/ArchiveErrors.h"

void SectionLayout::Save(ArchiveData* data, bool isDirectSave) const {
    if (!data) return;
    Store(data, isDirectSave);
    if (isDirectSave) data->Save();
}

void SectionLayout::Store(ArchiveData* data, bool saveFollows) const {
    if (!data) return;
    // When no save follows, the text is made at once.
    if (madeWhereWritten && saveFollows) {
        data->SetSectionLater(field, Section::Record(keys));
    } else {
        data->SetSection(field, Section::Write(keys));
    }
}

void SectionLayout::Load(const ArchiveData* data) const {
    if (data) RunArchiveSteps(failureLabel, [&] { Section::Read(data->SectionText(field), keys); });
}
