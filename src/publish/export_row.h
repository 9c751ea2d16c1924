#pragma once

#include "theme/heights_by_width.h"
#include "theme/styled_button.h"

#include <optional>

namespace ink {

// A wide button of the export screen's panels: its symbol in the accent, a
// semibold title and, when given, a muted subtitle that wraps; on the paper
// card of the application's secondary button.
class ExportRow : public StyledButton
{
    Q_OBJECT
public:
    ExportRow(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
              QWidget *parent = nullptr);

    std::optional<QString> subtitle() const { return subtitle_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textWidth(int width) const;

    std::optional<QString> subtitle_;
    mutable HeightsByWidth heights_;
    mutable QString measuredTitle_;
};

} // namespace ink
