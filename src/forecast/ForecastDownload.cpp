#include "forecast/ForecastDownload.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace forecast {

ForecastDownload::ForecastDownload(QObject* parent) : QObject(parent) {}

ForecastDownload::~ForecastDownload()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool ForecastDownload::Start(const DownloadSettings& settings)
{
    if (running_)
        return false;
    running_ = true;
    settings_ = settings;
    outcome_ = DownloadOutcome{};
    // The raw product of an earlier download goes first.
    if (!settings_.dataFolder.isEmpty()) {
        QDir().mkpath(settings_.dataFolder);
        QFile::remove(QDir(settings_.dataFolder).filePath(QString::fromLatin1(RawFileName)));
    }
    if (!nam_)
        nam_ = new QNetworkAccessManager(this);
    // The response time-out starts again with every byte, so a server that
    // trickles its answer would hold the one download for good: the whole
    // exchange has a deadline of its own.
    if (!deadline_) {
        deadline_ = new QTimer(this);
        deadline_->setSingleShot(true);
        connect(deadline_, &QTimer::timeout, this, [this] { DeadlinePassed(); });
    }
    deadline_->start(std::max(0, settings_.deadlineMs));
    reply_ = Send(true);
    connect(reply_, &QNetworkReply::finished, this, [this] { HeadDone(); });
    return true;
}

QNetworkReply* ForecastDownload::Send(bool head)
{
    timedOut_ = false;
    tooLarge_ = false;
    QUrl url(head ? settings_.baseUrl : settings_.baseUrl + QString::fromLatin1(ProductPath));
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(std::max(0, settings_.maxRedirects));
    QNetworkReply* reply = head ? nam_->head(request) : nam_->get(request);
    // Connection time-out until the request is on its way, then the response
    // time-out, restarted whenever more of the answer arrives.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    const int responseMs = settings_.responseTimeoutMs;
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    connect(timer, &QTimer::timeout, reply, [this, reply] {
        if (!reply->isRunning() || reply != reply_)
            return;
        timedOut_ = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::requestSent, timer, [timer, responseMs] { timer->start(responseMs); });
    connect(reply, &QNetworkReply::metaDataChanged, timer, [this, reply, timer, responseMs] {
        timer->start(responseMs);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxBodyBytes) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, timer,
            [this, reply, timer, responseMs](qint64 received, qint64) {
                timer->start(responseMs);
                if (received > MaxBodyBytes) {
                    tooLarge_ = true;
                    reply->abort();
                }
            });
    timer->start(settings_.connectTimeoutMs);
    return reply;
}

void ForecastDownload::DeadlinePassed()
{
    // Ends the request in flight as a time-out.
    if (!running_ || !reply_ || !reply_->isRunning())
        return;
    timedOut_ = true;
    reply_->abort();
}

void ForecastDownload::HeadDone()
{
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut_ || !status.isValid() || status.toInt() <= 0 ||
        reply->error() == QNetworkReply::TooManyRedirectsError) {
        // No answer from the service: the download ends without a report.
        DownloadOutcome o;
        o.result = DownloadResult::Unreachable;
        Finish(o);
        return;
    }
    outcome_.headStatus = status.toInt();
    if (outcome_.headStatus >= 400) {
        DownloadOutcome o = outcome_;
        o.result = DownloadResult::HeadRejected;
        Finish(o);
        return;
    }
    reply_ = Send(false);
    connect(reply_, &QNetworkReply::finished, this, [this] { GetDone(); });
}

void ForecastDownload::GetDone()
{
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    DownloadOutcome o = outcome_;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    o.getStatus = status.isValid() ? status.toInt() : 0;
    const bool ok = !timedOut_ && !tooLarge_ && reply->error() == QNetworkReply::NoError &&
                    o.getStatus >= 200 && o.getStatus <= 299;
    QByteArray body;
    if (ok)
        body = reply->readAll();
    if (!ok || body.size() > MaxBodyBytes) {
        // A failed GET leaves an empty raw file.
        o.rawFileWritten = WriteRawFile({});
        o.result = DownloadResult::GetFailed;
        Finish(o);
        return;
    }
    const QStringList lines = SplitLines(body);
    o.rawFileWritten = WriteRawFile(lines);
    o.forecast = ParseThreeDayForecast(lines, settings_.months, settings_.latestIssueTime);
    o.result = DownloadResult::Parsed;
    Finish(o);
}

bool ForecastDownload::WriteRawFile(const QStringList& lines)
{
    if (settings_.dataFolder.isEmpty())
        return false;
    const QString path = QDir(settings_.dataFolder).filePath(QString::fromLatin1(RawFileName));
    // A link in place of the file, dangling or not, is never written
    // through (QSaveFile would write where it points).
    if (QFileInfo(path).isSymLink())
        return false;
    // A folder that can't be written loses the raw copy only.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines) {
        file.write(line.toLatin1());
        file.write("\n", 1);
    }
    return file.commit();
}

void ForecastDownload::Finish(DownloadOutcome outcome)
{
    running_ = false;
    if (deadline_)
        deadline_->stop();
    emit finished(outcome);
}

}  // namespace forecast
