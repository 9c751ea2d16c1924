#pragma once

#include <QList>
#include <QWidget>

namespace ink {

class ChatBubble;
class SequenceRunner;
class SpringValue;

// The coach slide's scripted chat: the writer's two lines, each answered by
// the coach, whose answers type themselves out. It plays once and stays.
class CoachDemo : public QWidget
{
    Q_OBJECT
public:
    struct Line {
        bool writer;
        QString text;
        qint64 atMs; // after the demo appears
    };

    explicit CoachDemo(bool reduceMotion, QWidget *parent = nullptr);

    static const QList<Line> &script();

    int step() const { return step_; }
    // The rows on screen, in order.
    QList<QWidget *> rows() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row {
        QWidget *box;
        ChatBubble *bubble;
        QWidget *avatar; // the coach's rows only
        QString text;
        SpringValue *top; // where the row stands, springing when rows are added
    };
    void setStep(int step);
    Row mine(const QString &text);
    Row coach(const QString &text);
    void placeRows();
    static SpringValue *follow(QWidget *box);
    static void moveRow(QWidget *box, const SpringValue *top);
    void enter(const Row &row);

    bool reduceMotion_;
    SequenceRunner *runner_;
    int step_ = 0;
    QList<Row> rows_;
};

} // namespace ink
