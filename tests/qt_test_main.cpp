// Test entry point: runs GoogleTest inside the Qt application object that the
// test program asks for when it is built (see glimmer_test in
// tests/CMakeLists.txt):
//   GLIMMER_TEST_APPLICATION 1  QCoreApplication: plain code, no display;
//                            2  QGuiApplication on the offscreen platform:
//                               code that draws into images, no display;
//                            3  QGuiApplication on the display when there is
//                               one (OpenGL rendering), offscreen otherwise;
//                            4  QApplication on the display when there is
//                               one, offscreen otherwise: windows and widgets.
// The application object is created only when tests are about to run, not
// when ctest merely lists them, so discovery needs no display.
//
// Every test process gets a runtime folder of its own (XDG_RUNTIME_DIR), so
// that parallel test programs share no sockets or lock files there; it is
// removed when the tests end.
#ifndef GLIMMER_TEST_APPLICATION
#define GLIMMER_TEST_APPLICATION 4
#endif

#include <QCoreApplication>
#include <QDir>
#if GLIMMER_TEST_APPLICATION >= 2
#include <QGuiApplication>
#endif
#if GLIMMER_TEST_APPLICATION >= 4
#include <QApplication>
#endif
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A private runtime folder under the system's temporary folder, removed at the end.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glimmerfall-test-XXXXXX";
        if (mkdtemp(pattern.data())) {  // made with mode 0700, as the runtime folder must be
            path_ = pattern;
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path_));
        }
    }
    ~RuntimeFolder()
    {
        if (!path_.empty())
            QDir(QString::fromStdString(path_)).removeRecursively();
    }

private:
    std::string path_;
};

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
#if GLIMMER_TEST_APPLICATION == 1
    return std::make_unique<QCoreApplication>(argc, argv);
#elif GLIMMER_TEST_APPLICATION == 2
    // Never the display: such a test must not depend on an X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    return std::make_unique<QGuiApplication>(argc, argv);
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            // A busy X server now and then drops a connection that comes
            // just after another client left; Qt tries the platforms of the
            // list in turn, so a dropped connection is simply tried again.
            qputenv("QT_QPA_PLATFORM", "xcb;xcb;xcb;xcb;xcb;xcb;xcb;xcb");
    }
#if GLIMMER_TEST_APPLICATION == 3
    return std::make_unique<QGuiApplication>(argc, argv);
#else
    return std::make_unique<QApplication>(argc, argv);
#endif
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    if (listing)
        return RUN_ALL_TESTS();
    RuntimeFolder runtime;
    std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    const int status = RUN_ALL_TESTS();
    app.reset();
    return status;
}
