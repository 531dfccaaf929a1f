// The data folder, its files, the textures and the observing stations.
#include "app/TForm1.h"

#include <QDir>

namespace app {

void TForm1::InitDataFiles()
{
    DataFolder = QDir(services_.documentsRoot).filePath(QStringLiteral("GlimmerfallR"));
}

void TForm1::LoadTextures() {}
void TForm1::SaveButtonClick() {}
void TForm1::WriteScoreSettings() {}
void TForm1::FreeStationList() {}
void TForm1::ComboSiteBoxChange() {}
void TForm1::WriteForecastFiles() {}
void TForm1::ReadForecastFile(const QString&) {}
void TForm1::ReadMessageFile(const QString&) {}

}  // namespace app
