#pragma once

#include <QWidget>

class QLabel;

namespace ink {

// A form row: a small muted caption 5 pixels above the control it labels.
class ScrField : public QWidget
{
    Q_OBJECT
public:
    ScrField(const QString &label, QWidget *content, QWidget *parent = nullptr);

    QLabel *caption() const { return caption_; }

private:
    QLabel *caption_;
};

} // namespace ink
