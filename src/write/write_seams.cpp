#include "write/write_seams.h"

#include <QPainter>
#include <QWidget>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// An empty side panel on the panel colour, standing in for the binder and
// the inspector until they are built.
class EmptyPanel : public QWidget
{
public:
    explicit EmptyPanel(const QString &name)
    {
        setObjectName(name);
        ScrPaint::followTheme(this);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeContext::current().panel); }
};

} // namespace

QWidget *WriteSeams::binder(Store &, const Project &, std::function<void()>)
{
    return new EmptyPanel(QStringLiteral("binder"));
}

QWidget *WriteSeams::inspector(Store &, const Project &, std::function<void()>)
{
    return new EmptyPanel(QStringLiteral("inspector"));
}

QWidget *WriteSeams::typewriterSurface(Store &, const QString &)
{
    auto *surface = new QWidget;
    surface->setObjectName(QStringLiteral("typewriterSurface"));
    return surface;
}

QWidget *WriteSeams::counterDock(Store &, bool)
{
    return nullptr;
}

QWidget *WriteSeams::confetti(const QDateTime &, const QList<QColor> &)
{
    return nullptr;
}

QWidget *WriteSeams::sensoryOverlay(Store &)
{
    return nullptr;
}

QWidget *WriteSeams::wordCounterSheet(Store &, std::function<void()>)
{
    return nullptr;
}

QWidget *WriteSeams::sensoryModeSheet(Store &, std::function<void()>)
{
    return nullptr;
}

QWidget *WriteSeams::typewriterModelSheet(Store &, std::function<void()>)
{
    return nullptr;
}

void WriteSeams::discard(QPointer<QWidget> &view)
{
    if (!view)
        return;
    view->hide();
    view->deleteLater();
    view = nullptr;
}

QString WriteSeams::typewriterName(const QString &modelId)
{
    return modelId;
}

void WriteSeams::sensoryKeystroke(const QString &) {}

void WriteSeams::placeCaretAfterScrollingChange(int) {}

} // namespace ink
