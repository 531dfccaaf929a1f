// The forecast download against a server of the test on 127.0.0.1.
#include "forecast/ForecastDownload.h"

#include "download_test_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace forecast;

namespace {

QByteArray RealIssue()
{
    QFile f(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/tests/forecast/data/3-day-forecast-2025-07-03-0030.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

std::optional<DownloadOutcome> RunDownload(ForecastDownload& dl, const DownloadSettings& s, int waitMs = 30000)
{
    std::optional<DownloadOutcome> got;
    QEventLoop loop;
    auto c = QObject::connect(&dl, &ForecastDownload::finished, &loop, [&](const DownloadOutcome& o) {
        got = o;
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    if (dl.Start(s))
        loop.exec();
    QObject::disconnect(c);
    return got;
}

class ForecastDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.Listening());
        settings.baseUrl = server.BaseUrl();
        settings.dataFolder = dir.filePath(QStringLiteral("GlimmerfallR"));
        settings.connectTimeoutMs = 2000;
        settings.responseTimeoutMs = 2000;
        server.body = RealIssue();
        // A raw file of an earlier download.
        QDir().mkpath(settings.dataFolder);
        QFile old(RawPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    QString RawPath() const { return QDir(settings.dataFolder).filePath(QStringLiteral("3day_orginal.txt")); }
    QByteArray RawFile() const
    {
        QFile f(RawPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    QTemporaryDir dir;
    DownloadTestServer server;
    DownloadSettings settings;
    ForecastDownload dl;
};

}  // namespace

TEST_F(ForecastDownloadTest, GoodAnswerIsHeadThenGetAndParsed)
{
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Parsed);
    EXPECT_EQ(o->headStatus, 200);
    EXPECT_TRUE(o->forecast.ThreeDayHappy);
    EXPECT_DOUBLE_EQ(o->forecast.Kp3dx[0], 4.67);
    EXPECT_EQ(server.requests, (QStringList{"HEAD /", "GET /text/3-day-forecast.txt"}));
    EXPECT_TRUE(o->rawFileWritten);
    EXPECT_EQ(RawFile(), server.body);  // the product is plain text with LF line ends
    EXPECT_FALSE(dl.Running());
}

// A link in place of the raw copy, to nothing or to a file elsewhere, is
// never written through: it goes with the earlier raw copy, what it points
// to stays as it was, and the new copy is a file of the data folder.
TEST_F(ForecastDownloadTest, LinkInPlaceOfTheRawCopyIsNotWrittenThrough)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        QFile::remove(RawPath());
        QFile::remove(elsewhere);
        if (!dangling) {
            QFile target(elsewhere);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly));
            target.write("kept\n");
        }
        ASSERT_TRUE(QFile::link(elsewhere, RawPath()));
        const auto o = RunDownload(dl, settings);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->result, DownloadResult::Parsed);
        EXPECT_TRUE(o->forecast.ThreeDayHappy);
        EXPECT_TRUE(o->rawFileWritten);
        EXPECT_FALSE(QFileInfo(RawPath()).isSymLink());
        EXPECT_EQ(RawFile(), server.body);
        if (dangling) {
            EXPECT_FALSE(QFileInfo::exists(elsewhere));
        } else {
            QFile target(elsewhere);
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), QByteArray("kept\n"));
        }
    }
}

TEST_F(ForecastDownloadTest, HeadStatus404SendsNoGetAndLeavesNoRawFile)
{
    server.headStatus = 404;
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::HeadRejected);
    EXPECT_EQ(o->headStatus, 404);
    EXPECT_EQ(server.requests, QStringList{"HEAD /"});
    EXPECT_FALSE(QFile::exists(RawPath()));
}

TEST_F(ForecastDownloadTest, HeadStatus399StillFetches)
{
    server.headStatus = 399;
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Parsed);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(ForecastDownloadTest, RefusedConnectionIsUnreachable)
{
    settings.baseUrl = DownloadTestServer::RefusingBaseUrl();
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Unreachable);
    EXPECT_FALSE(QFile::exists(RawPath()));  // deleted at the start
}

TEST_F(ForecastDownloadTest, StallingHeadIsUnreachable)
{
    server.headStalls = true;
    settings.responseTimeoutMs = 300;
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Unreachable);
    EXPECT_EQ(server.requests, QStringList{"HEAD /"});
    EXPECT_FALSE(QFile::exists(RawPath()));
}

TEST_F(ForecastDownloadTest, FailedGetsLeaveAnEmptyRawFile)
{
    struct Case {
        const char* name;
        DownloadTestServer::GetMode mode;
        int status;
    };
    const Case cases[] = {
        {"status 500", DownloadTestServer::GetMode::Status, 500},
        {"status 404", DownloadTestServer::GetMode::Status, 404},
        {"status 204 is 2xx but empty", DownloadTestServer::GetMode::Body, 204},
        {"oversize with Content-Length", DownloadTestServer::GetMode::OversizeWithLength, 200},
        {"oversize streamed", DownloadTestServer::GetMode::OversizeStreamed, 200},
        {"redirect status without target", DownloadTestServer::GetMode::Status, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Let what is left of the previous case's connections (a request the
        // network stack sends again after an aborted reply) reach the server
        // before its record is cleared.
        QTest::qWait(50);
        server.requests.clear();
        server.getMode = c.mode;
        server.getStatus = c.status;
        if (c.status == 204)
            server.body.clear();
        const auto o = RunDownload(dl, settings);
        ASSERT_TRUE(o.has_value());
        if (c.status == 204) {
            // An empty 2xx body is read and fails the parse.
            EXPECT_EQ(o->result, DownloadResult::Parsed);
            EXPECT_FALSE(o->forecast.ThreeDayHappy);
        } else {
            EXPECT_EQ(o->result, DownloadResult::GetFailed);
        }
        // This case's own requests: HEAD, then GET. The network stack now
        // and then sends a GET whose reply broke off once more on a new
        // connection; that repeat is no request of the program's.
        QStringList own = server.requests.mid(server.requests.lastIndexOf(QStringLiteral("HEAD /")));
        own.removeDuplicates();
        EXPECT_EQ(own, (QStringList{QStringLiteral("HEAD /"), QStringLiteral("GET /text/3-day-forecast.txt")}))
            << server.requests.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(RawFile(), QByteArray());
        server.body = RealIssue();
    }
}

TEST_F(ForecastDownloadTest, StallingGetTimesOut)
{
    server.getMode = DownloadTestServer::GetMode::Stall;
    settings.responseTimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::GetFailed);
    EXPECT_LT(clock.elapsed(), 20000);  // the time-out, well before the test's own wait
    EXPECT_EQ(RawFile(), QByteArray());
}

TEST_F(ForecastDownloadTest, OneDownloadAtATime)
{
    server.getMode = DownloadTestServer::GetMode::Stall;
    settings.responseTimeoutMs = 300;
    std::optional<DownloadOutcome> got;
    int finishedCount = 0;
    QEventLoop loop;
    QObject::connect(&dl, &ForecastDownload::finished, &loop, [&](const DownloadOutcome& o) {
        got = o;
        ++finishedCount;
        loop.quit();
    });
    ASSERT_TRUE(dl.Start(settings));
    EXPECT_TRUE(dl.Running());
    EXPECT_FALSE(dl.Start(settings));
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(dl.Running());
    // And the next one may start.
    server.getMode = DownloadTestServer::GetMode::Body;
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_TRUE(o->forecast.ThreeDayHappy);
}

TEST_F(ForecastDownloadTest, UnwritableFolderKeepsAGoodDownload)
{
    // The data folder's path runs through a plain file.
    const QString blocker = dir.filePath(QStringLiteral("plainfile"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    settings.dataFolder = blocker + QStringLiteral("/GlimmerfallR");
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Parsed);
    EXPECT_TRUE(o->forecast.ThreeDayHappy);
    EXPECT_FALSE(o->rawFileWritten);
}

TEST_F(ForecastDownloadTest, DrippingAnswerFailsAtTheDeadlineAndTheNextDownloadStarts)
{
    // One byte every 250 ms restarts the response time-out of 2000 ms again
    // and again (a loaded machine may send a byte late, but not 1.75 s
    // late); only the deadline of the whole download ends it. Qt's timers
    // may fire up to 5 % early: the deadline comes after 2850 ms at the
    // earliest, the response time-out after 2100 ms at the latest.
    server.getMode = DownloadTestServer::GetMode::Drip;
    server.dripIntervalMs = 250;
    settings.responseTimeoutMs = 2000;
    settings.deadlineMs = 3000;
    QElapsedTimer clock;
    clock.start();
    const auto o = RunDownload(dl, settings, 30000);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::GetFailed);
    EXPECT_GE(clock.elapsed(), 2600);  // not the response time-out
    EXPECT_LT(clock.elapsed(), 20000);  // the deadline, well before the test's own wait
    EXPECT_EQ(RawFile(), QByteArray());
    EXPECT_FALSE(dl.Running());
    // The next check gets a download of its own.
    QTest::qWait(50);
    server.requests.clear();
    server.getMode = DownloadTestServer::GetMode::Body;
    const auto next = RunDownload(dl, settings);
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(next->forecast.ThreeDayHappy);
    QStringList own = server.requests.mid(server.requests.lastIndexOf(QStringLiteral("HEAD /")));
    own.removeDuplicates();  // a broken-off GET the network stack sent again
    EXPECT_EQ(own, (QStringList{QStringLiteral("HEAD /"), QStringLiteral("GET /text/3-day-forecast.txt")}))
        << server.requests.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ForecastDownloadTest, StallingHeadEndsAtTheDeadline)
{
    // The deadline covers the HEAD too: it ends like a time-out, unreported.
    server.headStalls = true;
    settings.responseTimeoutMs = 60000;
    settings.deadlineMs = 300;
    QElapsedTimer clock;
    clock.start();
    const auto o = RunDownload(dl, settings);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->result, DownloadResult::Unreachable);
    EXPECT_LT(clock.elapsed(), 20000);  // the deadline, not the response time-out
}

TEST_F(ForecastDownloadTest, RedirectLoopsStopAfterFiveRedirects)
{
    struct Case {
        const char* name;
        bool head;
        DownloadResult result;
        QString method;
    };
    const Case cases[] = {
        {"HEAD loop: the service can't be reached", true, DownloadResult::Unreachable, QStringLiteral("HEAD")},
        {"GET loop: a failed GET", false, DownloadResult::GetFailed, QStringLiteral("GET")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::qWait(50);
        server.requests.clear();
        server.headRedirectLoop = c.head;
        server.getMode = c.head ? DownloadTestServer::GetMode::Body : DownloadTestServer::GetMode::RedirectLoop;
        const auto o = RunDownload(dl, settings);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->result, c.result);
        // The first request and five redirects; the network stack now and
        // then sends one of them again on a second connection. Following
        // the network stack's own limit of 50 would take 51 or more.
        const qsizetype sent = server.requests.filter(c.method + QLatin1Char(' ')).size();
        EXPECT_GE(sent, 6) << server.requests.join(QStringLiteral(", ")).toStdString();
        EXPECT_LE(sent, 12) << server.requests.join(QStringLiteral(", ")).toStdString();
    }
}
