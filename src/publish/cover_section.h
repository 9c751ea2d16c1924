#pragma once

#include "theme/panel_background.h"

#include <QAbstractButton>
#include <functional>

class QVBoxLayout;

namespace ink {

// A collapsible block of the cover controls on a panel: a header with its
// title and a disclosure chevron, and a body shown while it is open. Whether
// it is open lives with the page, keyed by the section's key.
class CoverSection : public PanelBackground
{
    Q_OBJECT
public:
    CoverSection(const QString &title, std::function<bool()> isOpen, std::function<void(bool)> setOpen,
                 QWidget *parent = nullptr);
    QAbstractButton *header() const { return header_; }
    QWidget *body() const { return body_; }
    QVBoxLayout *bodyColumn() const { return bodyColumn_; }
    bool isOpen() const { return isOpen_(); }
    void refresh();

private:
    std::function<bool()> isOpen_;
    std::function<void(bool)> setOpen_;
    QAbstractButton *header_;
    QWidget *body_;
    QVBoxLayout *bodyColumn_;
};

} // namespace ink
