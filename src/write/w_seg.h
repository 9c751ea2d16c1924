#pragma once

#include "theme/scr_segmented.h"
#include "write/write_bar_model.h"

#include <functional>
#include <optional>

namespace ink {

// The bars' segmented control: the owner hands it the items and the selected
// id and hears every tap on an enabled segment, also on the selected one; the
// control never changes its selection itself.
class WSeg : public ScrSegmented
{
    Q_OBJECT
public:
    using Pick = std::function<void(const QString &id)>;

    explicit WSeg(Pick pick, QWidget *parent = nullptr);

    void setItems(const QList<WSegItem> &items);
    void setSelected(const std::optional<QString> &id);
    std::optional<QString> selected() const { return selected_; }

private:
    std::optional<QString> selected_;
};

} // namespace ink
