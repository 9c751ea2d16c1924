#pragma once

#include <QImage>
#include <QWidget>

#include "model/story_character.h"

namespace ink {

// A character's round portrait: the photo scaled to fill the circle, or the
// initials on a colour drawn from the character's id and name.
class Avatar : public QWidget
{
    Q_OBJECT
public:
    Avatar(const StoryCharacter &character, qreal size, QWidget *parent = nullptr);

    void setCharacter(const StoryCharacter &character);
    bool showsPhoto() const { return !photo_.isNull(); }
    // The photo as decoded for the circle.
    QSize photoSize() const { return photo_.size(); }

    // The colour behind the initials.
    static QColor colorFor(const StoryCharacter &character);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StoryCharacter character_;
    qreal size_;
    QImage photo_;
};

} // namespace ink
