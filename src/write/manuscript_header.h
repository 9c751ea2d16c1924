#pragma once

#include <QWidget>

class QLabel;

namespace ink {

class ManuscriptTitleField;
struct Chapter;
struct Project;

// The header of a part or a chapter on the manuscript page: the spaced
// "PART ONE" or "CHAPTER 7" line over the title, edited in place. The page
// scrolls to it by the entry's id.
class ManuscriptHeader : public QWidget
{
    Q_OBJECT
public:
    ManuscriptHeader(const Chapter &entry, QWidget *parent = nullptr);

    const QString &id() const { return id_; }
    bool isPart() const { return part_; }
    ManuscriptTitleField *titleField() const { return title_; }
    QString line() const;

    // Brings the number, the title and the space above up to date.
    void refresh(const Project &project, const Chapter &entry, bool first);

private:
    QString id_;
    bool part_;
    QLabel *line_;
    ManuscriptTitleField *title_;
};

} // namespace ink
