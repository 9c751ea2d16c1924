#pragma once

#include <QWidget>
#include <functional>

namespace ink {

class StyledButton;

// The dashed box that stands in for an empty manuscript or an empty chapter:
// a short message and one add button.
class ManuscriptEmptyBox : public QWidget
{
    Q_OBJECT
public:
    ManuscriptEmptyBox(const QString &text, const QString &button, bool primary, std::function<void()> action,
                       QWidget *parent = nullptr);

    StyledButton *button() const { return button_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StyledButton *button_;
};

} // namespace ink
