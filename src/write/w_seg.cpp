/*
 * Hands its owner's items, selection and tap callback to the base segmented control, which reads
 * the selection through a closure.
 */
#include "write/w_seg.h"

namespace ink {

WSeg::WSeg(Pick pick, QWidget *parent)
    : ScrSegmented({}, {[this] { return selected_.value_or(QString()); },
                        [pick = std::move(pick)](const QString &id) { pick(id); }},
                   parent)
{
    setVerticalPadding(4);
}

void WSeg::setItems(const QList<WSegItem> &items)
{
    QList<Option> options;
    for (const WSegItem &item : items)
        options.append({item.id, item.label, item.enabled, item.help.value_or(QString())});
    // Equal items are not set again, so the owner may pass the same list on every refresh.
    if (options != this->options())
        setOptions(options);
}

void WSeg::setSelected(const std::optional<QString> &id)
{
    if (id == selected_)
        return;
    selected_ = id;
    update();
}

} // namespace ink
