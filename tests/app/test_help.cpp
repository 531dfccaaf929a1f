// The "?" tab: the help page and its figures are written into the data
// folder once, shown in the help view, and its links open in the browser.
#include "AppTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using apptest::RecordingBrowser;
using apptest::WindowFixture;

// Each test shows a window built on the fixture's services, runs one timer tick by hand and then
// opens tab 7, which prepares the help page. The outcome is read from the files in the documents
// folder and from what WebBrowser1 holds. A page already on disk is kept, so a test that wants its
// own text must write it before the tab is opened.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Replaces the fixture's browser service with the given one, which is null when the caller passes
// none. Timer1 is stopped before and after the manual tick, so that no timed tick runs during a
// test's checks.
std::unique_ptr<app::TForm1> Running(WindowFixture& fx, std::shared_ptr<RecordingBrowser> browser = {})
{
    app::AppServices s = fx.Services();
    s.browser = std::move(browser);
    auto w = std::make_unique<app::TForm1>(s);
    w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
    w->Timer1->stop();
    w->Timer1Timer();
    w->Timer1->stop();
    return w;
}

// Only builds the path; a test that needs the folder before the window has made it must create it.
QString Folder(WindowFixture& fx) { return QDir(fx.documents.path()).filePath("GlimmerfallR"); }

}  // namespace

TEST(HelpPage, FirstVisitWritesThePageWithItsEighteenFiguresAndShowsIt)
{
    WindowFixture fx;
    auto w = Running(fx);
    const QString page = QDir(Folder(fx)).filePath("web12com.html");
    EXPECT_FALSE(QFile::exists(page)) << "nothing is written before the tab is opened";
    // isHidden() tells of an explicit hide, so it is false here even though the label's tab is not
    // the current one.
    EXPECT_FALSE(w->Label56->isHidden());
    w->SetTabIndex(7);
    EXPECT_TRUE(w->HelpLoaded);
    ASSERT_TRUE(QFile::exists(page));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF<!DOCTYPE html>")) << "UTF-8 with a byte-order mark";
    for (int n = 1; n <= 18; ++n) {
        const QString name = QStringLiteral("Figure%1k.png").arg(n);
        EXPECT_TRUE(text.contains(name.toLatin1())) << name.toStdString();
        // A QImage loaded from a missing or undecodable file is null, so this checks both that the
        // figure exists and that it is a readable picture.
        EXPECT_FALSE(QImage(QDir(Folder(fx)).filePath(name)).isNull()) << name.toStdString();
    }
    EXPECT_EQ(w->Label56->Text(), QUrl::fromLocalFile(page).toString());
    EXPECT_EQ(w->WebBrowser1->source(), QUrl::fromLocalFile(page));
    EXPECT_FALSE(w->WebBrowser1->isHidden());
    EXPECT_TRUE(w->Label56->isHidden());
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Aurora hunting"));
}

TEST(HelpPage, AnExistingPageIsShownUnchangedAndItsFiguresAreNotWritten)
{
    WindowFixture fx;
    QDir().mkpath(Folder(fx));
    const QString page = QDir(Folder(fx)).filePath("web12com.html");
    {
        // The inner block destroys the QFile, which flushes and closes it before the window looks
        // for the page.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>my own notes</p></body></html>");
    }
    auto w = Running(fx);
    w->SetTabIndex(7);
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<html><body><p>my own notes</p></body></html>"));
    EXPECT_FALSE(QFile::exists(QDir(Folder(fx)).filePath("Figure1k.png")));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("my own notes"));
    // A second visit of the tab prepares nothing again.
    w->SetTabIndex(1);
    w->SetTabIndex(7);
    EXPECT_FALSE(QFile::exists(QDir(Folder(fx)).filePath("Figure1k.png")));
}

TEST(HelpPage, AddressOfAFolderWithBlanksAndHashIsAProperFileUrl)
{
    QTemporaryDir root;
    WindowFixture fx;
    // In a URL a bare # starts the fragment, so an unescaped path would end at "My Documents ".
    const QString docs = QDir(root.path()).filePath("My Documents #1");
    ASSERT_TRUE(QDir().mkpath(docs));
    app::AppServices s = fx.Services();
    s.documentsRoot = docs;
    auto w = std::make_unique<app::TForm1>(s);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
    w->Timer1->stop();
    w->Timer1Timer();
    w->SetTabIndex(7);
    const QUrl shown = w->WebBrowser1->source();
    EXPECT_EQ(shown.toLocalFile(), QDir(docs).filePath("GlimmerfallR/web12com.html"));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Aurora hunting"));
}

TEST(HelpPage, WebLinksGoToTheBrowserAndAnchorsStayInThePage)
{
    WindowFixture fx;
    auto browser = std::make_shared<RecordingBrowser>();
    auto w = Running(fx, browser);
    w->SetTabIndex(7);
    emit w->WebBrowser1->anchorClicked(QUrl("https://www.swpc.noaa.gov/"));
    EXPECT_EQ(browser->opened, QStringList{"https://www.swpc.noaa.gov/"});
    const QUrl before = w->WebBrowser1->source();
    // A fragment alone must neither change the source nor reach the browser, whose list keeps the
    // one address from before.
    emit w->WebBrowser1->anchorClicked(QUrl("#laser"));
    EXPECT_EQ(w->WebBrowser1->source(), before);
    EXPECT_EQ(browser->opened.size(), 1);
}
