#pragma once

#include <QAbstractButton>
#include <functional>

class QMenu;

namespace ink {

// The relationships box's choice of a relation type: a face showing the
// chosen type's a-to-b text in lower case, and a menu of every type under
// its group's heading, the chosen one checked. Choosing stores nothing.
class RelationTypeMenu : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RelationTypeMenu(QWidget *parent = nullptr);
    QString type() const { return type_; }
    void setType(const QString &type);
    QString faceText() const;
    // The menu as it would open now; the caller owns it.
    QMenu *buildMenu();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString type_ = QStringLiteral("parent");
};

} // namespace ink
