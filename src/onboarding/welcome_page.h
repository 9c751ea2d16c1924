#pragma once

#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;

namespace ink {

class SequenceRunner;
class StyledButton;
class Store;
class TypedText;
class WelcomeIcon;

// The first page: the application icon springs in, the product's name types
// itself on a sheet in the typewriter's platen, the bell rings, and the motto,
// the tagline, the description and "Let's begin" fade in. Showing it asks for
// the chosen machine's sounds to be prepared. It changes nothing.
class WelcomePage : public QWidget
{
    Q_OBJECT
public:
    WelcomePage(Store &store, std::function<void()> next, QWidget *parent = nullptr);

    // Whether the name has been typed and the rest revealed.
    bool isTyped() const { return typed_; }
    StyledButton *beginButton() const { return begin_; }
    TypedText *name() const { return name_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void typed();
    void reveal(qreal progress);
    void recolour();

    Store &store_;
    std::function<void()> next_;
    WelcomeIcon *icon_;
    TypedText *name_;
    QGraphicsOpacityEffect *motto_;
    QWidget *texts_;
    QGraphicsOpacityEffect *textsOpacity_;
    QGraphicsOpacityEffect *footerOpacity_;
    StyledButton *begin_;
    class WrappedText *tagline_;
    class WrappedText *description_;
    SequenceRunner *sequence_ = nullptr;
    bool typed_ = false;
};

} // namespace ink
