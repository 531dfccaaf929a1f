// The "?" tab: the help page and its figures are written from the program's
// resources into the data folder the first time the tab is opened, and shown
// from there. Links of the page open in the user's browser.
#include "app/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextBrowser>

namespace app {

namespace {

constexpr int HelpFigureCount = 18;

QString FigureName(int n) { return QStringLiteral("Figure%1k.png").arg(n); }

// Writes the page as UTF-8 with a byte-order mark, then the figures.
bool WriteHelpFiles(const QString& folder, const QString& page)
{
    QFile source(QStringLiteral(":/help/") + HelpPageFile);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = source.readAll();
    if (datafiles::IsLink(page))
        return false;  // never written through
    QSaveFile out(page);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    static const char bom[] = "\xEF\xBB\xBF";
    if (!text.startsWith(bom))
        out.write(bom, 3);
    out.write(text);
    if (!out.commit())
        return false;
    for (int n = 1; n <= HelpFigureCount; ++n) {
        const QImage figure(QStringLiteral(":/help/") + FigureName(n));
        if (figure.isNull())
            continue;
        const QString path = QDir(folder).filePath(FigureName(n));
        if (datafiles::IsLink(path))
            continue;
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly) && figure.save(&f, "PNG"))
            f.commit();
    }
    return true;
}

}  // namespace

const QString HelpPageFile = QStringLiteral("web12com.html");

void TForm1::LoadHELP() { ShowHelpPage(); }

void TForm1::ShowHelpPage()
{
    const QString folder = DataFolder;
    QDir().mkpath(folder);
    const QString page = QDir(folder).filePath(HelpPageFile);
    // The figures are written only together with a missing page. A page
    // that is a link, no file, or larger than any help page could be (it
    // would hold the window for a long time) is not read; the built-in page
    // is shown instead.
    const QFileInfo fi(page);
    QString warning;
    bool shown = false;
    if (fi.isSymLink() || (fi.exists() && !fi.isFile()))
        warning = datafiles::NotReadableText(QStringLiteral("Help page"), QStringLiteral("page"));
    else if (fi.exists() && fi.size() > datafiles::HelpPageSizeLimit)
        warning = datafiles::TooLargeText(HelpPageFile, QStringLiteral("page"));
    else
        shown = fi.exists() || WriteHelpFiles(folder, page);
    if (!warning.isEmpty()) {
        AddFileWarning(warning);
        ShowStatus(warning);
    }
    const QUrl url = shown ? QUrl::fromLocalFile(page) : QUrl(QStringLiteral("qrc:/help/") + HelpPageFile);
    Label56->SetText(url.toString());
    WebBrowser1->setSource(url);
    HelpLoaded = true;
}

void TForm1::WebBrowser1DidFinishLoad()
{
    if (!WebBrowser1->isHidden())
        return;
    Label56->hide();
    WebBrowser1->show();
}

void TForm1::ConnectHelpControls()
{
    // The page's own anchors move within it; every other link goes to the
    // user's browser.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        Guarded(this, "help link", [&] {
            if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
                OpenURL(link.toString());
            else if (link.hasFragment())
                WebBrowser1->scrollToAnchor(link.fragment());
        });
    });
    connect(WebBrowser1, &QTextBrowser::sourceChanged, this,
            [this](const QUrl&) { Guarded(this, "help page", [this] { WebBrowser1DidFinishLoad(); }); });
}

}  // namespace app
