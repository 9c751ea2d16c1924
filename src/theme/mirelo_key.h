#pragma once

#include <QWidget>

namespace ink {

// The logo: a round red typewriter key cap with a white ring and the initial in
// the typewriter face, every measure a share of `size`.
class MireloKey : public QWidget
{
    Q_OBJECT
public:
    explicit MireloKey(qreal size, QWidget *parent = nullptr);

    qreal keySize() const { return size_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal size_;
};

} // namespace ink
