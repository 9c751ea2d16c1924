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

    // What a tile shows, and whether it is the place in use.
    struct Face
    {
        QString id;
        QString label;
        QString sub;
        bool on = false;
        bool missing = false; // desktop only: known, but not found here
    };

    SyncTile(Panel panel, const Face &face, QWidget *parent = nullptr);

    const Face &face() const { return face_; }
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
    Face face_;
};

} // namespace ink
