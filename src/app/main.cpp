// Program entry: one window, no command-line options, no environment variables.
#include "app/Process.h"
#include "app/TForm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    app::ConfigureProcessMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glimmerfall"));
    app::TForm1 form(app::AppServices::Real());
    form.show();
    return app.exec();
}
