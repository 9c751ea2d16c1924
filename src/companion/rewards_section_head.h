#pragma once

#include <QWidget>
#include <optional>

namespace ink {

// The heading of a section of the rewards page: a typewritten title and, on
// the same baseline, an optional muted note.
class RewardsSectionHead : public QWidget
{
    Q_OBJECT
public:
    RewardsSectionHead(const QString &title, const std::optional<QString> &note, QWidget *parent = nullptr);

    QString title() const { return title_; }
    std::optional<QString> note() const { return note_; }
    void setNote(const std::optional<QString> &note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString title_;
    std::optional<QString> note_;
};

} // namespace ink
