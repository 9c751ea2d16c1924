#pragma once

#include "editor/document_text_system.h"
#include "editor/rich_text_display.h"
#include "editor/rich_text_document.h"
#include "editor/text_view_port.h"
#include "model/w_format.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace ink {

struct Scene;

// The object behind one scene editor: it owns the scene's text with its
// formatting, keeps the display formats in step with the ten keys, applies
// the typing and paragraph rules around every change, runs the formatting
// commands and saves the text to the Store 0.35 s after the last change.
// The text view that shows it attaches itself through TextViewPort. Found by
// scene id through WriteController's registry. Main thread only.
class EditorHandle : public QObject
{
    Q_OBJECT
public:
    using Range = TextSystem::Range;

    explicit EditorHandle(const QString &sceneId, QObject *parent = nullptr);
    ~EditorHandle() override;

    const QString &sceneID() const { return m_sceneId; }
    DocumentTextSystem &storage() { return m_storage; }
    const DocumentTextSystem &storage() const { return m_storage; }
    TextViewPort *textView() const { return m_view; }
    void setTextView(TextViewPort *view) { m_view = view; }

    // ---- Style, placeholder, loading and measuring
    const RichTextStyle &style() const { return m_style; }
    const QString &styleKey() const { return m_styleKey; }
    // Takes a new style and redraws the whole text in it. The undo history
    // goes with it: its steps would bring back the old look.
    void restyle(const RichTextStyle &style, const QString &key);
    void setMuted(const QColor &muted) { m_muted = muted; }
    const QString &placeholderText() const { return m_placeholderText; }
    void setPlaceholder(const QString &text, bool force);

    // Keeps the editor in step with the stored scene: while it holds no
    // unpushed change, a stored text that differs from what it knows is loaded.
    void sync(const Scene &scene);
    void load(const Scene &scene);
    // Nothing of the writer's is in the editor: no typing waiting to be
    // saved, no undo history, not the scene the writer was in last.
    bool isSpare() const;
    // Takes another scene, its caret at the start and a fresh history, as
    // an editor made for it would.
    void showScene(const Scene &scene);
    // Replaces the whole text, as loading a scene does, with a fresh history.
    void loadText(const AttributedText &text);
    // Redraws the paragraphs the range touches (everything without one), or
    // with DisplayScope::runs only the runs inside it and their paragraphs'
    // block formats.
    void display(std::optional<Range> range = std::nullopt,
                 RichTextDocument::DisplayScope scope = RichTextDocument::DisplayScope::paragraphs);
    qreal measure(qreal width);
    void reportHeight(std::optional<qreal> width = std::nullopt);
    // The paragraphs the page shows are laid out before it is drawn. Where
    // they stand taller or shorter than they were reckoned, the text the page
    // showed before stays where it was on the screen; while the writer holds
    // the scroll bar's thumb, the thumb stays where it was instead.
    void layOutShown();
    qreal lastHeight() const { return m_lastHeight; }
    qreal lastWidth() const { return m_lastWidth; }
    std::function<void(qreal)> onHeight;

    // ---- Saving
    bool isDirty() const { return m_dirty; }
    const QString &knownText() const { return m_knownText; }
    void schedulePush();
    void push();
    static constexpr int pushDelayMs = 350;

    // ---- Focus
    // Takes the keyboard with the caret at `at`, and keeps the caret in view
    // a moment later, once what the focus sets going has settled; at once,
    // and only then, where `inViewNow` (a page key that takes the caret into
    // the scene where the page already shows it).
    void focus(WFocusAt at, bool inViewNow = false);
    // The view reached a window: register again and take a waiting focus.
    void attached();
    // The view is taking the keyboard at focus()'s word: the caret has yet
    // to land, and the typing keys and the format bar wait for it.
    bool isLanding() const { return m_landing; }

    // ---- Typing and paragraph rules
    bool shouldChange(Range range, const QString &replacement);
    void textChanged();
    TextAttributes paragraphAttrs(qsizetype offset) const;
    void setPendingTyping(const TextAttributes &attributes);
    void refreshTyping();
    void editParagraphs(const std::function<void(TextAttributes &)> &body);
    void replaceSelection(const AttributedText &text);
    WFormatState computeFormat() const;
    void updateFormatState();
    bool inList() const;
    // The selection without the line feeds at its end.
    Range contentSelection() const;

    // ---- Caret
    QRectF caretLine();
    // Where the page's top stands to show the line the caret takes at `at`,
    // seen from a page whose top is at `top`: none where that page shows it
    // well already.
    std::optional<qreal> pageTopShowing(WFocusAt at, qreal top);
    // Keeps the caret's line in view, clear of the counter dock standing over
    // the text at the page's top or foot.
    void carriage(bool force);
    // Keeps the caret in view only where the page shows none of its line, or
    // the dock stands over it.
    void showCaret();
    void reportFX();
    void selectionChanged();
    // Every key press: the next selection change keeps the caret in view.
    void noteKeyPress() { m_keyNav = true; }
    // A key that moves the caret has been handled, whether the caret moved
    // or stood at the end it was sent to: the caret's line comes into view
    // in the next turn all the same, wherever the wheel or the bar left the
    // page.
    void caretKeyed();
    static constexpr int focusCarriageDelayMs = 50;

    // ---- Commands
    void apply(const WFormat &command);
    // Shift+Tab: a list item leaves its list, else a quote ends.
    void outdent();
    // The clipboard's HTML (preferred) or plain text, through the paste rules.
    void paste(const std::optional<QString> &html, const std::optional<QString> &plain);

private:
    struct PendingTyping
    {
        qsizetype at = 0;
        TextAttributes attributes;
    };

    // The caret goes to `caret`, or the end of a shorter text. A long text
    // goes in a slice at each turn (putInText), so that the window answers
    // meanwhile; its caret and any focus asked for wait for the whole text.
    void loadText(const AttributedText &text, qsizetype caret);
    void putInText(std::chrono::nanoseconds budget);
    void processedEdit(const TextSystem::Edit &edit);
    RichTextDocument::DisplayAdjust displayAdjust() const;
    void afterChange();
    bool typewriterScrolling() const;
    // The thumb of the page's scroll bar the writer holds stays under the
    // pointer as the page takes another height.
    void keepThumb(const TextViewPort::Page &before);
    // The line of the character at `offset`, or the line after a last line feed.
    QRectF lineAt(qsizetype offset);
    // As the caret keeps its line in view: the page's top that shows `line`
    // (the page's coordinates) from a page whose top is at `top`;
    // `evenIfShown` brings the line to its height where that page shows it.
    std::optional<qreal> keptTop(const QRectF &line, qreal top, const TextViewPort::Page &page,
                                 bool evenIfShown) const;
    qsizetype caretAt(WFocusAt at) const;
    int pageMovesByHand() const;
    void toggleInline(RichKey key, const QVariant &value);
    void setInline(RichKey key, const std::optional<QString> &value);
    void clearInline();
    void changeInline(const std::function<void(TextAttributes &)> &change);
    void sceneBreak();
    void undoOrRedo(bool undo);
    bool onlyLineFeeds(Range range) const;
    qsizetype contentLength(Range paragraph) const;

    QString m_sceneId;
    DocumentTextSystem m_storage;
    TextViewPort *m_view = nullptr;
    RichTextStyle m_style;
    RichTextDocument::DisplayCache m_displayCache;
    QString m_styleKey;
    QString m_placeholderText;
    QColor m_muted = QColor(128, 128, 128);
    QString m_knownText;
    bool m_dirty = false;
    bool m_keyNav = false;
    bool m_landing = false;
    bool m_loading = false;
    // The text is loaded anew: the view's caret follows it to its end and
    // back, none of it the writer's doing.
    bool m_loadingText = false;
    qreal m_lastHeight = 0;
    qreal m_lastWidth = 0;
    // While a text goes in, the layout waits for all of it.
    std::optional<DocumentTextSystem::FreshLayout> m_freshLoad;
    QTimer m_loadTimer;
    qsizetype m_loadCaret = 0;
    std::optional<WFocusAt> m_focusAfterLoad;
    std::optional<int> m_pageMovesWhenAsked; // the page's, as the first focus waited for the text
    // A text longer than about a millisecond of putting in goes in slices of
    // at most `loadSlice` a turn: a turn may bring the first paint of a page
    // as well, and each turn between the slices paints and answers, so the
    // fewer the slices the sooner the keys show.
    static constexpr qsizetype slicedLoadLength = 200'000;
    static constexpr std::chrono::milliseconds loadSlice{8};
    QTimer m_pushTimer;
    // The breaks between the pieces of a long paragraph follow its lines at
    // the pause after a change, a few at a turn.
    void placeJoinsAfterPause();
    QTimer m_joinTimer;
    static constexpr std::chrono::milliseconds joinStep{20};
    // The part of the visible page, top to bottom in the page's coordinates,
    // that the caret's line shows in: all of it but what a counter dock
    // standing over the text covers at its top or foot.
    struct ClearBand
    {
        qreal top = 0;
        qreal bottom = 0;
        bool docked = false;
    };
    ClearBand clearBand(const QRectF &visible) const;
    static constexpr qreal leastClearBand = 160;

    // The work that waits for the layout, done once in the next turn
    // whoever asks for it in this one.
    struct FollowUp
    {
        bool height = false;
        bool carriage = false;
        bool fx = false;
    };
    void followUp(const FollowUp &work);
    std::optional<FollowUp> m_followUp;
    // An edit reached beyond what the layout repaints by itself.
    bool m_redisplayAll = false;
    bool m_resetParagraph = false;
    std::optional<PendingTyping> m_pendingTyping;
    std::optional<Range> m_pendingInsert;
};

} // namespace ink
