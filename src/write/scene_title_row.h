#pragma once

#include <QWidget>
#include <optional>

namespace ink {

class ManuscriptTitleField;

// A scene's title on the manuscript page. Alone on the page it is a large
// centred heading; among other scenes a small title between two dashed rules,
// the rules hidden above the first scene of a chapter and the title in the
// accent colour while the scene is the current one.
class SceneTitleRow : public QWidget
{
    Q_OBJECT
public:
    SceneTitleRow(const QString &sceneId, bool single, QWidget *parent = nullptr);

    ManuscriptTitleField *field() const { return field_; }
    bool single() const { return single_; }
    bool rulesShown() const { return !single_ && !first_; }

    void refresh(const QString &title, bool first, bool current);
    // The title in the accent colour, or not: the current scene's mark alone.
    void setCurrent(bool current);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColour();

    bool single_;
    bool first_ = true;
    bool current_ = false;
    ManuscriptTitleField *field_;
    // The title the field's width was last reckoned for: the page refreshes
    // every title at each change of the library, such as the current scene.
    std::optional<QString> widthFor_;
};

} // namespace ink
