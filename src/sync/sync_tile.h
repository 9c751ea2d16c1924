#pragma once

#include <QAbstractButton>

namespace ink {

// A place the library can live, as a button: the provider's badge, its name
// and a one-line state ("In use", "Set up", an account…). The place in use is
// filled and outlined in the accent and cannot be pressed.
class SyncTile : public QAbstractButton
{
    Q_OBJECT
public:
    // The two panels colour the state line by different rules.
    enum class Panel { desktop, sandboxed };

    struct Spec
    {
        QString id;
        QString label;
        QString sub;
        bool on = false;
        bool missing = false; // desktop only: known, but not found here
    };

    SyncTile(Panel panel, const Spec &spec, QWidget *parent = nullptr);

    const Spec &spec() const { return spec_; }
    QColor subColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int minimumWidth = 170;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont subFont() const;

    Panel panel_;
    Spec spec_;
};

} // namespace ink
