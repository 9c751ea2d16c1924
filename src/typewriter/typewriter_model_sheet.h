#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QDialog;

namespace ink {

class KRModelTile;
class Store;

// Every typewriter of the catalogue by era; a click makes it the machine of
// typewriter mode, prepares its sounds and says so. Stays open until Done.
class TypewriterModelSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TypewriterModelSheet(Store &store, QWidget *parent = nullptr);

    static constexpr int sheetWidth = 720;
    static constexpr int sheetHeight = 560;

    // Makes the model current, renders its sounds and the bell, and says so.
    static void choose(Store &store, const QString &modelId);
    static QDialog *present(Store &store, QWidget *window, std::function<void()> closed);

    const QList<KRModelTile *> &tiles() const { return tiles_; }
    void refresh();

signals:
    void done();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &store_;
    QList<KRModelTile *> tiles_;
};

} // namespace ink
