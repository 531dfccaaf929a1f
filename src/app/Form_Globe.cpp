// The 3D globe and solar-system view.
#include "app/TForm1.h"

namespace app {

void TForm1::CreateViewport3D(QWidget* page)
{
    auto* v = new Panel(QStringLiteral("Viewport3D1"), QColor(0, 0, 0), page);
    Viewport3D1 = v;
}

void TForm1::PlaceSolarSystem() {}
void TForm1::GotoButtonClick() {}
void TForm1::SetPlanetMaterials() {}
void TForm1::SetSceneTexture(const QString&, const QImage&) {}
void TForm1::SetSceneNodeVisible(const QString&, bool) {}

}  // namespace app
