// The info icons of the menus: the web page of the current object opens in
// the user's browser once it answers, at most once a run; a page that does
// not answer switches the info icons off for the rest of the run.
#include "app/TForm1.h"

#include "app/WebLinks.h"
#include "astro/NumberFormat.h"

#include <QPointer>

namespace app {

QString WeatherMapUrl(double latitude, double longitude)
{
    return QStringLiteral("https://www.yr.no/en/map/weather/") +
           QString::fromStdString(astro::FormatFixed(latitude, 4, 3)) + QLatin1Char(',') +
           QString::fromStdString(astro::FormatFixed(longitude, 4, 3));
}

void TForm1::Image2Click()
{
    Image2->SetOpacity(0.5);
    Image22->SetOpacity(0.5);
    if (!Image2->isEnabled())
        return;
    const QString url = InfoURL;
    const std::shared_ptr<ILinkCheck> check = services_.linkCheck;
    if (!check)
        return;
    QPointer<TForm1> self(this);
    check->Check(QUrl(url), [self, url](bool ok) {
        if (!self)
            return;  // the window closed while the page was checked
        Guarded(self, "web link", [&] { self->LinkChecked(url, ok); });
    });
}

void TForm1::LinkChecked(const QString& url, bool ok)
{
    // Looking the page up and noting it as opened is one step, so two quick
    // clicks open a page once.
    if (ok && !ScratchMemo.contains(url)) {
        ScratchMemo << url;
        OpenURL(url);
    }
    if (!ok) {
        Text1->SetText(QStringLiteral("No Internet"));
        RecText5->SetText(QStringLiteral("No Internet"));
        Image2->setEnabled(false);
        Image22->setEnabled(false);
    }
}

void TForm1::OpenURL(const QString& url)
{
    if (url.isEmpty() || !services_.browser)
        return;
    // The address goes to the browser as one argument, never through a shell.
    services_.browser->Open(QUrl(url));
}

void TForm1::Image22Click() { Image2Click(); }

void TForm1::Image67Click()
{
    InfoURL = WeatherMapUrl(SiteLatitude, SiteLongitude);
    Image67->SetOpacity(0.5);
    Image2Click();
}

void TForm1::Image68Click()
{
    InfoURL = QStringLiteral("https://www.swpc.noaa.gov/");
    Image68->SetOpacity(0.5);
    Image2Click();
}

void TForm1::yrClick()
{
    InfoURL = WeatherMapUrl(SiteLatitude, SiteLongitude);
    Image2Click();
}

void TForm1::Image61Click()
{
    InfoURL = QStringLiteral("https://www.youtube.com/results?search_query=aurora+borealis+real+time");
    Image2Click();
}

void TForm1::ConnectLinkControls()
{
    const auto on = [this](ImageView* icon, const char* what, void (TForm1::*handler)()) {
        connect(icon, &ImageView::Clicked, this, [this, what, handler] { Guarded(this, what, [&] { (this->*handler)(); }); });
    };
    on(Image2, "Image2", &TForm1::Image2Click);
    on(Image22, "Image22", &TForm1::Image22Click);
    on(Image67, "Image67", &TForm1::Image67Click);
    on(Image68, "Image68", &TForm1::Image68Click);
}

}  // namespace app
