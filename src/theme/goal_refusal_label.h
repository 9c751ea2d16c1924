#pragma once

#include <QLabel>

namespace ink {

// The line under a goal field that says why a goal typed there was not
// stored (WritingRules::TypedGoal::refused). Where the line keeps its height
// while empty, the field's row never moves under the writer; elsewhere it
// shows only while it has something to say.
class GoalRefusalLabel : public QLabel
{
public:
    explicit GoalRefusalLabel(bool keepsItsLine, QWidget *parent = nullptr);

    void setRefused(bool refused);

private:
    bool keepsItsLine_;
};

} // namespace ink
