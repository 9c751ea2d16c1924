#pragma once

#include "planning/desk_panel.h"

class QAbstractButton;
class QLabel;

namespace ink {

class Store;
class StyledButton;
class WrappedText;

// The desk's inspiration panel: a saying about writing to leaf through and a
// spark made from the novel's people and ideas, with a way on to the page.
class DeskInspiration : public DeskPanel
{
    Q_OBJECT
public:
    explicit DeskInspiration(Store &store, QWidget *parent = nullptr);
    QString quoteText() const;
    QString author() const;
    QString spark() const { return spark_; }
    QAbstractButton *anotherQuoteButton() const { return another_; }
    StyledButton *newSparkButton() const { return newSpark_; }
    StyledButton *writeButton() const { return write_; }

    void nextQuote();
    void newSpark();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showQuote();
    void showSpark(const QString &spark);

    Store &store_;
    int qi_;
    QString spark_;
    QAbstractButton *another_;
    WrappedText *quote_;
    WrappedText *author_;
    QLabel *sparkText_;
    StyledButton *newSpark_;
    StyledButton *write_;
};

} // namespace ink
