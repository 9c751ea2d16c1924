#pragma once

#include <QApplication>
#include <memory>

class QMainWindow;

namespace ink {

// The application: registers the bundled fonts, then opens the main window.
class InkvaleApp : public QApplication
{
    Q_OBJECT
public:
    InkvaleApp(int &argc, char **argv);
    ~InkvaleApp() override;

    int run();

private:
    std::unique_ptr<QMainWindow> window_;
};

} // namespace ink
