#include "app/inkvale_app.h"

#include <QMainWindow>

#include "theme/bundled_fonts.h"

namespace ink {

InkvaleApp::InkvaleApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Inkvale"));
    setApplicationName(QStringLiteral("Inkvale"));
    BundledFonts::registerAll();
}

InkvaleApp::~InkvaleApp() = default;

int InkvaleApp::run()
{
    window_ = std::make_unique<QMainWindow>();
    window_->setWindowTitle(QStringLiteral("Inkvale"));
    window_->setMinimumSize(900, 600);
    window_->resize(1200, 800);
    window_->show();
    return exec();
}

} // namespace ink
