#include "paint/ViewFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <mutex>

namespace forecast {

namespace {

QString RegisterFaces()
{
    QString family;
    for (const char* file : {":/fonts/DejaVuSans.ttf", ":/fonts/DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty()) {
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            if (!names.isEmpty())
                family = names.front();
        }
    }
    // Without the resources (which a broken build would show at once) the
    // system's own DejaVu Sans, or its sans-serif fallback, is used.
    return family.isEmpty() ? QStringLiteral("DejaVu Sans") : family;
}

}  // namespace

QString ViewFontFamily()
{
    static std::once_flag once;
    static QString family;
    std::call_once(once, [] { family = RegisterFaces(); });
    return family;
}

QFont ViewFont(int pixelSize, bool bold)
{
    QFont f(ViewFontFamily());
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    return f;
}

}  // namespace forecast
