#pragma once

#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>

namespace ink {

// A place in a view whose content is built anew only when what it shows
// changed: the caller names that by a comparable key. No content (a null
// build) takes no room.
class RebuildSlot : public QWidget
{
    Q_OBJECT
public:
    explicit RebuildSlot(QWidget *parent = nullptr);

    template <typename Key>
    void present(const Key &key, const std::function<QWidget *()> &build)
    {
        if (const Key *shown = std::any_cast<Key>(&key_); shown && *shown == key)
            return;
        key_ = key;
        replace(build());
    }

    QWidget *content() const { return content_; }

private:
    void replace(QWidget *content);

    std::any key_;
    QPointer<QWidget> content_;
};

} // namespace ink
