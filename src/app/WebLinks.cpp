#include "app/WebLinks.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace app {

bool LinkStatusIsReachable(int status)
{
    return (status > 0 && status < 400) || status == 405 || status == 501;
}

HttpLinkCheck::HttpLinkCheck(int timeoutMs) : timeoutMs_(timeoutMs) {}

HttpLinkCheck::~HttpLinkCheck() = default;

void HttpLinkCheck::Check(const QUrl& url, std::function<void(bool)> done)
{
    if (!url.isValid() || url.isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        done(false);
        return;
    }
    if (!manager_)
        manager_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = manager_->head(request);
    // The whole check ends at the time-out, however slowly a server answers.
    QTimer::singleShot(timeoutMs_, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status at all: no network, no such host, or the time-out.
        done(status.isValid() && LinkStatusIsReachable(status.toInt()));
    });
}

}  // namespace app
