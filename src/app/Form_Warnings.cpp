// Warnings about the data files that stay in the status line for as long as
// their cause holds: a data folder that can't be written, and a stations file
// that can't be read (the built-in stations stand in for it).
#include "app/TForm1.h"

namespace app {

namespace df = datafiles;

QStringList TForm1::StandingWarnings() const
{
    QStringList warnings;
    // The folder counts as repaired once files can be written in it again.
    if (DataFolderIncomplete && !df::FolderWritable(DataFolder))
        warnings << df::FolderNotWritableText;
    if (StationsFallback)
        warnings << df::StationsNotReadableText;
    return warnings;
}

void TForm1::ShowStandingWarnings()
{
    if (StartupStage < 2)
        return;
    const QStringList warnings = StandingWarnings();
    if (warnings.isEmpty())
        return;
    const QString text = warnings.join(QStringLiteral("; "));
    if (Text1->Text() != text || RecText5->Text() != text)
        ShowStatus(text);
}

}  // namespace app
