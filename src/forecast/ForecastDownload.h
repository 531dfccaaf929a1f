// The download of the three-day forecast: one HEAD to the service's base
// address, then, when the service answers below 400, one GET of the product.
// The body is kept raw in the data folder and read in memory. Asynchronous on
// the thread that owns the object (the GUI thread); one download at a time.
#pragma once

#include "forecast/KpForecast.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace forecast {

struct DownloadSettings {
    QString baseUrl;               // scheme and host, no path
    int connectTimeoutMs = 5000;   // until the request has been sent
    int responseTimeoutMs = 15000; // without an answer or further data
    int deadlineMs = 60000;        // for the whole HEAD and GET together
    int maxRedirects = 5;          // followed per request
    // A product issued after this moment (UT) fails the parse; none: no limit.
    std::optional<TDateTime> latestIssueTime;
    QString dataFolder;            // where the raw product is kept
    MonthTable months = DefaultMonthNames();
};

enum class DownloadResult {
    Unreachable,   // the HEAD request failed or timed out: nothing to report
    HeadRejected,  // the service answered the HEAD with status 400 or more
    GetFailed,     // the GET failed, timed out, was not 2xx or was too large
    Parsed,        // the body was read; see forecast.ThreeDayHappy
};

struct DownloadOutcome {
    DownloadResult result = DownloadResult::Unreachable;
    int headStatus = 0;
    int getStatus = 0;
    bool rawFileWritten = false;
    ParsedForecast forecast;
};

class ForecastDownload : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;
    static constexpr const char* RawFileName = "3day_orginal.txt";

    explicit ForecastDownload(QObject* parent = nullptr);
    ~ForecastDownload() override;

    // Starts a download and returns at once; false (and nothing started)
    // while one is still running. `finished` follows exactly once per start.
    bool Start(const DownloadSettings& settings);
    bool Running() const { return running_; }

signals:
    void finished(const forecast::DownloadOutcome& outcome);

private:
    QNetworkReply* Send(bool head);
    void DeadlinePassed();
    void HeadDone();
    void GetDone();
    // Writes the raw copy of the product; false when it was not written.
    bool WriteRawFile(const QStringList& lines);
    void Finish(DownloadOutcome outcome);

    DownloadSettings settings_;
    QNetworkAccessManager* nam_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QTimer* deadline_ = nullptr;
    bool running_ = false;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    DownloadOutcome outcome_;
};

}  // namespace forecast
