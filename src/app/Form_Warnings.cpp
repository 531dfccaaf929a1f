// Warnings about the data files that stay in the status line for as long as
// their cause holds: a data folder that can't be written, a file the close
// must write that can't be replaced, a stations file that can't be read (the
// built-in stations stand in for it), and files of the folder not read this
// run (a link in place of the file, a map or help page too large).
#include "app/TForm1.h"

#include <QDir>

namespace app {

namespace df = datafiles;

QStringList TForm1::StandingWarnings() const
{
    QStringList warnings;
    // The folder counts as repaired once files can be written in it again.
    const bool folderWritable = df::FolderWritable(DataFolder);
    if (DataFolderIncomplete && !folderWritable) {
        warnings << df::FolderNotWritableText;
    } else if (!folderWritable) {
        // Every file is there and read, but none can be saved at the close.
        warnings << df::FolderReadOnlyText;
    } else {
        // The files the close writes: each one that can't be replaced now
        // loses the changes of the run. A link in place of a file has its
        // own warning below, and the stations standing in for an unreadable
        // file are not written unless the user changes them.
        const QDir dir(DataFolder);
        const struct {
            const QString& file;
            const char* what;
            bool written;
        } closeFiles[] = {{df::StationsFile, "Stations", !StationsFallback || StationsChanged},
                          {df::SettingsFile, "Settings", true},
                          {df::ScoresFile, "Scores", true}};
        for (const auto& f : closeFiles)
            if (f.written && !LinkedFiles.contains(f.file) && !df::EntryReplaceable(dir.filePath(f.file)))
                warnings << df::NotWritableText(QLatin1String(f.what));
    }
    if (StationsFallback)
        warnings << df::StationsNotReadableText;
    warnings << FileWarnings;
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
