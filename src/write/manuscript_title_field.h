#pragma once

#include <QLineEdit>
#include <functional>

namespace ink {

// A title edited in place on the manuscript page: borderless, centred, on the
// paper. What the writer types goes out at every keystroke; Return hands the
// caret on. Text set from the library never echoes back as an edit.
class ManuscriptTitleField : public QLineEdit
{
    Q_OBJECT
public:
    ManuscriptTitleField(const QString &id, const QString &placeholder, const QFont &font, QWidget *parent = nullptr);

    const QString &id() const { return id_; }
    // Takes the stored title; the caret stays where it was while typing goes on.
    void showTitle(const QString &title);
    void setInk(const QColor &ink);

    std::function<void(const QString &)> onEdit;
    std::function<void()> onReturn;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString id_;
    QColor ink_;
};

} // namespace ink
