#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <optional>

#include "model/kr_settings.h"
#include "model/project.h"
#include "typewriter/kr_focus.h"
#include "typewriter/kr_input_events.h"
#include "typewriter/kr_machine.h"

namespace ink {

class KRSounds;
class SensoryFX;
class Store;
struct Settings;

// The typewriter that types onto the end of one scene: every text the key
// input delivers is struck and appended to the scene's plain text, which
// reaches the Store as the editor's typing does: a moment after the last
// key, and at once whenever the open editors are flushed (before anything
// reads or changes the manuscript, a page switch, a quit), when the surface
// turns to another scene and when it goes; typing that goes on without a
// pause reaches it every few seconds. The last character can be deleted;
// nothing else of the scene is edited here. Around each keystroke it drives
// the machine (keys, type bar, spools, carriage, bell, lever, paper), the key
// sounds and the sensory effects.
// It draws nothing: the stage shows it. Main thread only.
class TypewriterSurface : public QObject
{
    Q_OBJECT
public:
    static constexpr int linePitch = 34;
    static constexpr int minCols = 10;
    // A characters-per-line setting shared with another device can be any
    // number; past this the paper would be miles wide.
    static constexpr int maxCols = 200;
    // The longest typed text waits for the Store while the keys go on.
    static constexpr int pushAtLeastEveryMs = 3000;

    TypewriterSurface(Store &store, const QString &sceneId, KRSounds &sounds, SensoryFX &fx,
                      QObject *parent = nullptr);
    ~TypewriterSurface() override;

    Store &store() const { return store_; }
    KRMachine &machine() { return m_; }
    KRFocus &focus() { return focus_; }
    const QString &sceneId() const { return sceneId_; }
    // The same surface now types into another scene.
    void setSceneId(const QString &sceneId);

    // Hands the Store what was typed since it last heard.
    void push();

    // Types a text at the end of the scene; `viaLever` when the carriage
    // lever typed it.
    void insert(const QString &text, bool viaLever);
    // Deletes the scene's last character (the typewriter's delete key).
    void deleteLast();
    void shift(bool down);
    // Lays the paper out anew from the scene's text and moves the carriage;
    // with effects also the bell, the return at a soft wrap and the fresh glyph.
    void reflow(bool effects, const QString &typed);
    // Tells the sensory effects where the printing point and the paper are.
    void reportFX();
    void handStrike(const QString &key, const QString &cap);
    QString handSkin() const;
    KRInputEvents events();

    // The stage reports its measures and its coming and going.
    void setWinSize(QSizeF size);
    void setStageFrame(QRectF frame);
    QSizeF winSize() const { return winSize_; }
    QRectF stageFrame() const { return stageFrame_; }
    void stageShown();
    void stageRemoved();

    // Characters per line: the setting, kept between 10 and 200.
    static int width(const KRSettings &kr);
    // The advance of one character of the typeface at `size`.
    static double charWidth(const QString &font, double size);

    const Project *project() const;
    std::optional<Scene> scene() const;

private:
    // The scene's text as typed here: ahead of the Store's until it is pushed.
    QString typedText(const Scene &scene) const;
    // The scene's text from now on, as the machine leaves it.
    void putText(const QString &next);
    void strike(const QString &c);
    void fireReturn(double travel, const QString &level, const Settings &settings);
    // A delete or a shift: posted to the effects, sounded (an electric
    // motor starting first) and shown to the hands.
    void answerKey(const QString &posted, const QString &sample, const QString &cap);
    void onLibraryChanged();

    Store &store_;
    QString sceneId_;
    mutable std::optional<Project::Location> sceneAt_; // where sceneId_ was last found
    KRSounds &sounds_;
    SensoryFX &fx_;
    KRMachine m_;
    KRFocus focus_;
    QSizeF winSize_;
    QRectF stageFrame_;
    KRSettings seenKr_;
    bool seenSound_ = true;
    QTimer pushTimer_;
    QTimer pushCeiling_;
    bool unpushed_ = false;
};

}  // namespace ink
