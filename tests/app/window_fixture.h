/*
 * Gives window tests fixed inputs and a command receiver that carries nothing out: each command
 * appends a text entry to one list, which a test can compare in order. The free functions are
 * inline so that several test sources can include them.
 */
#pragma once

#include <QStringList>

#include "app/main_window.h"
#include "app/shell_commands.h"
#include "app/sidebar.h"

namespace ink::test {

// Records what the menus asked for.
struct RecordingCommands : ShellCommands
{
    // What hasProject() answers; a test sets it to false to act as if no project were open.
    bool project = true;
    // Grows in call order and is not cleared here, so repeated commands stay as separate entries.
    QStringList calls;

    bool hasProject() const override { return project; }
    void saveNow() override { calls << QStringLiteral("save"); }
    void saveInBackground() override { calls << QStringLiteral("save in background"); }
    void quit() override { calls << QStringLiteral("quit"); }
    void showSettings() override { calls << QStringLiteral("settings"); }
    void checkForUpdates() override { calls << QStringLiteral("updates"); }
    void showTour() override { calls << QStringLiteral("tour"); }
    void showShortcuts() override { calls << QStringLiteral("shortcuts"); }
    void showAbout() override { calls << QStringLiteral("about"); }
    void toggleSidebar() override { calls << QStringLiteral("sidebar"); }
    void go(const QString &page, bool flush) override
    {
        // go("plan", true) records "go:plan+flush", and with false just "go:plan".
        calls << QStringLiteral("go:") + page + (flush ? QStringLiteral("+flush") : QString());
    }
    void toggleFocus() override { calls << QStringLiteral("focus"); }
    void format(const QString &command) override { calls << QStringLiteral("format:") + command; }
    void manuscript(ManuscriptCommand command) override
    {
        // Recorded as the enumerator's number, so reordering ManuscriptCommand changes the
        // expected strings.
        calls << QStringLiteral("manuscript:") + QString::number(int(command));
    }
};

inline MainWindow::Flush savedFlush()
{
    // Yields an empty optional on every call and saves nothing.
    return [] { return std::optional<QString>(); };
}

inline SidebarState novelState()
{
    SidebarState state;
    state.currentPage = QStringLiteral("write");
    state.novelTitle = QStringLiteral("The Lighthouse Keeper's Daughter");
    state.novels = 3;
    state.unlocked = 4;
    state.scenes = 1234;
    state.ideas = 7;
    state.characters = 5;
    state.companionName = QStringLiteral("Mittens");
    state.companionStage = QStringLiteral("Kitten");
    state.mood = QStringLiteral("happy");
    // Deliberately above dailyGoal: 12345 against 2000.
    state.today = 12345;
    state.dailyGoal = 2000;
    state.save = SidebarState::Save::saving;
    state.saveLabel = QStringLiteral("Saving…");
    return state;
}

} // namespace ink::test
