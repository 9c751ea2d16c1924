#pragma once

#include <QAbstractButton>
#include <QList>
#include <optional>

#include "model/story_character.h"

class QLabel;
class QVBoxLayout;

namespace ink {

class Avatar;

// One person of the cast list: avatar, name ("Unnamed" while empty) and role.
// The whole row takes clicks.
class CastRow : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CastRow(const StoryCharacter &character, QWidget *parent = nullptr);
    void setCharacter(const StoryCharacter &character);
    const StoryCharacter &character() const { return character_; }
    QString nameText() const;

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    StoryCharacter character_;
    Avatar *avatar_;
    QLabel *name_;
    QLabel *role_;
};

// The cast of a novel, one row per character in stored order, the selected
// row on a sheet of paper.
class CastList : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal selectedRadius = 8;

    explicit CastList(QWidget *parent = nullptr);
    void setCast(const QList<StoryCharacter> &cast, const std::optional<QString> &selected);
    QList<CastRow *> rows() const { return rows_; }
    // The selected row, for the shadow the screen draws beneath it.
    CastRow *selectedRow() const;

signals:
    void rowClicked(const QString &characterId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
    QList<CastRow *> rows_;
    std::optional<QString> selected_;
};

} // namespace ink
