#pragma once

#include <QObject>

namespace ink {

// The handshake between the typewriter surface and its hidden key input:
// every change of `wanted` asks the key input to take the keyboard;
// `focused` is what the key input last reported. Setting a field to the
// value it holds tells nobody.
class KRFocus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int wanted() const { return wanted_; }
    void want()
    {
        ++wanted_;
        emit wantedChanged(wanted_);
    }
    bool focused() const { return focused_; }
    void setFocused(bool focused)
    {
        if (focused_ == focused)
            return;
        focused_ = focused;
        emit focusedChanged(focused);
    }

signals:
    void wantedChanged(int wanted);
    void focusedChanged(bool focused);

private:
    int wanted_ = 0;
    bool focused_ = false;
};

}  // namespace ink
