#pragma once

#include <QAbstractButton>

class QLabel;

namespace ink {

struct KRModel;

// One model of the model sheet: its picture, name and description; the
// current model is outlined in the accent.
class KRModelTile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KRModelTile(const KRModel &model, QWidget *parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

    static constexpr int narrowest = 200;

    // Tall enough for the description wrapped at the narrowest column, so
    // that a grid laying tiles out by their hint never cuts it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *picture_;
    const KRModel &model_;
    bool current_ = false;
};

} // namespace ink
