#pragma once

#include <QWidget>
#include <optional>

namespace ink {

// The heading of a section of the rewards page: a typewritten title and, on
// the same baseline, an optional muted note, which wraps below the title when
// the width is too narrow for both.
class RewardsSectionHead : public QWidget
{
    Q_OBJECT
public:
    RewardsSectionHead(const QString &title, const std::optional<QString> &note, QWidget *parent = nullptr);

    QString title() const { return title_; }
    std::optional<QString> note() const { return note_; }
    void setNote(const std::optional<QString> &note);

    // Whether the note fits beside the title at this width; else it wraps below it.
    bool noteBeside(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString title_;
    std::optional<QString> note_;
};

} // namespace ink
