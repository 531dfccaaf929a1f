// The star catalogue and the constellation figures in the window: building
// the lists on demand, freeing them at close, and the highlighted figure.
#include "app/TForm1.h"

namespace app {

void TForm1::LoadStarCatalog()
{
    astro::BuildStarList();
    astro::BuildAsterismList();
    const std::int32_t stars = astro::StarCount();
    const std::int32_t figures = astro::AsterismCount();
    if (stars >= 1 && figures >= 1) {
        StarCatalogLoaded = true;
        ShowStatus(QString::number(figures) + QStringLiteral(" Constellations with ") + QString::number(stars) +
                   QStringLiteral(" Stars"));
    }
}

void TForm1::FreeStarList() { astro::FreeStarList(); }

void TForm1::FreeAsterismList() { astro::FreeAsterismList(); }

const astro::AST_REC* TForm1::HighlightedFigure() const { return astro::AsterismAt(HighlightedAsterism); }

std::vector<scene3d::FigureNode> TForm1::HighlightedFigureNodes() const
{
    std::vector<scene3d::FigureNode> nodes;
    if (const astro::AST_REC* f = HighlightedFigure()) {
        nodes.reserve(static_cast<std::size_t>(f->Size));
        for (const astro::AST_DATA* d = f->Data; d; d = d->Next)
            nodes.push_back({d->HD, d->RA, d->DEC, d->Found});
    }
    return nodes;
}

}  // namespace app
