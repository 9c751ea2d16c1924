#pragma once

#include <QWidget>

class QBoxLayout;

namespace ink {

class SoftShadow;

// A card drawn as a sheet of paper on the first-run stage: the content inset 26
// by 22 pixels, a red margin rule 16 pixels in from the left, a soft shadow, and
// the sheet turned by `rotation` degrees (clockwise). The content itself stays
// upright; the turns used are a fraction of a degree.
class PaperSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PaperSheet(qreal rotation, QWidget *parent = nullptr);

    void setContent(QWidget *content);
    QBoxLayout *column(int spacing);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateShadow();

    qreal rotation_;
    SoftShadow *shadow_;
};

} // namespace ink
