// Shared helpers of the data-file tests: a window on a temporary Documents
// folder, file reading and writing.
#pragma once

#include "app/DataFiles.h"
#include "app/TForm1.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace datafiles_test {

// Without a display the window runs offscreen; each test file calls this
// from a static initializer, before the test program's QApplication exists.
// A display that is there (xvfb-run) is left to the other tests.
inline bool UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

inline app::AppServices TestServices(const QString& root)
{
    app::AppServices s;
    s.documentsRoot = root;
    s.nowUtc = [] { return QDateTime(QDate(2025, 7, 3), QTime(12, 0), Qt::UTC); };
    s.timeZone = QTimeZone::utc();
    s.goodbyeDelaySeconds = 0;
    return s;
}

// A Documents folder of its own and windows made on it.
class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { app::datafiles::SetWriteFaultForTesting({}); }

    std::unique_ptr<app::TForm1> MakeWindow() { return std::make_unique<app::TForm1>(TestServices(root.path())); }
    QString Folder() const { return QDir(root.path()).filePath(QStringLiteral("GlimmerfallR")); }
    QString FilePath(const QString& name) const { return QDir(Folder()).filePath(name); }
    QByteArray File(const QString& name) const { return ReadBytes(FilePath(name)); }
    void PutFile(const QString& name, const QByteArray& data)
    {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        WriteBytes(FilePath(name), data);
    }

    QTemporaryDir root;
};

inline const QByteArray DefaultSettings =
    "0\n3.0\n44131.778010\n3.0\n3.0\n3.0\n0\n12533\n3\n0\n639\n7\n11\n320\n542\n0\n0\n0\n1\nDeviceToken\n\n\n";
inline const QByteArray DefaultStations =
    "My Location\n78.000000 \n15.000000 \n0.0 \n-25.0\n"
    "Magnetic NP\n80.70000\n-72.7000\n0.0\n-10.0\n"
    "Magnetic SP\n-80.700000\n107.800000\n0.0\n-10.0\n";
inline const QByteArray DefaultScores = "0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n";

}  // namespace datafiles_test
