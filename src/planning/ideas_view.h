#pragma once

#include <QList>
#include <QPlainTextEdit>

#include "planning/idea_tag_memo.h"
#include "planning/ideas_filter.h"
#include "theme/page.h"

class QLabel;
class QLineEdit;

namespace ink {

class IdeaCard;
class IdeaCardList;
class ScrChip;
class ScrEmpty;
class ScrFlow;
class ScrIconButton;
class StyledButton;
class Store;

// The capture box's editor: borderless, three lines tall at first, growing to
// twelve before it scrolls. Return starts a new line.
class IdeaCaptureEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit IdeaCaptureEdit(QWidget *parent = nullptr);

private:
    void fitLines();
};

// The ideas page: a box to catch a new idea, a search box and one chip per
// #tag, and the novel's ideas as cards in masonry columns, pinned first, then
// newest. Cards are kept by idea id and shown again in place, so typing in
// one keeps its focus and caret; only the cards near the view are built.
class IdeasView : public Page
{
    Q_OBJECT
public:
    explicit IdeasView(Store &store, QWidget *parent = nullptr);

    // Saves the capture box's text as an idea ("Save idea", Ctrl+Return).
    void submit();

    IdeaCaptureEdit *captureField() const { return capture_; }
    StyledButton *saveButton() const { return save_; }
    QLineEdit *searchField() const { return search_; }
    ScrIconButton *clearSearchButton() const { return clear_; }
    QList<ScrChip *> chips() const { return chips_; }
    ScrEmpty *emptyPanel() const { return empty_; }
    QLabel *emptyLabel() const { return emptyText_; }
    // The cards built, in the listed order: those near the view.
    QList<IdeaCard *> cards() const;
    IdeaCard *card(const QString &ideaId) const;
    IdeaCardList *cardList() const { return list_; }

private:
    QWidget *buildHeader();
    QWidget *buildCapture();
    QWidget *buildSearch();
    void refresh();
    void showChips(const QList<Idea> &ideas, const QString &selected);
    void setTag(const QString &tag);
    void setQuery(const QString &query);

    Store &store_;
    QString projectId_;
    IdeaCaptureEdit *capture_;
    StyledButton *save_;
    QWidget *filters_;
    ScrFlow *filterFlow_;
    QLineEdit *search_;
    ScrIconButton *clear_;
    QList<ScrChip *> chips_;
    IdeaTagMemo tagMemo_;
    bool tagsStale_ = true;                  // the ideas changed since the tags were counted
    QList<IdeasFilter::TagCount> shownTags_; // the tags counted
    QList<IdeasFilter::TagCount> chipTags_;  // the tags the chips were made for
    ScrEmpty *empty_;
    QLabel *emptyText_;
    IdeaCardList *list_;
};

} // namespace ink
