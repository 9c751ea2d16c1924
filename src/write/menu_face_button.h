#pragma once

#include <QAbstractButton>
#include <functional>
#include <optional>

class QMenu;

namespace ink {

// A menu of the writing bars: a face with the current choice's label and an
// up-down chevron inside a rounded outline; a click opens the choices, the
// current one with a check mark, the unavailable ones disabled. Choosing one
// hands its id to `pick`, also when it is the current one.
class MenuFaceButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        qreal fontSize = 12.5;
        qreal padX = 9;
        qreal padY = 4;
        std::optional<qreal> height; // fixed; else the label and padding decide
        bool panelFill = false;      // filled with the panel colour
    };
    struct Choice
    {
        QString id;
        QString label;
        bool enabled = true;

        bool operator==(const Choice &) const = default;
    };
    using Pick = std::function<void(const QString &id)>;

    MenuFaceButton(Look look, const QString &help, Pick pick, QWidget *parent = nullptr);

    void setChoices(const QList<Choice> &choices, const std::optional<QString> &current, const QString &face);
    QString face() const { return face_; }
    std::optional<QString> current() const { return current_; }
    // The menu as it would open now; the caller owns it.
    QMenu *buildMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont faceFont() const;

    Look look_;
    Pick pick_;
    QList<Choice> choices_;
    std::optional<QString> current_;
    QString face_;
};

} // namespace ink
