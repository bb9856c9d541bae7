// One run of the program inside a test: a profile in the temporary configuration folder,
// scripted messages and file names, the application and its window.
#pragma once

#include "CurveOf.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Point.h"
#include "core/platform/MemoryProfile.h"
#include "gui/app/FileDialogs.h"
#include "gui/app/VorlanEditorApp.h"
#include "gui/frame/MainFrame.h"
#include "gui/platform/QSettingsProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <deque>
#include <memory>

class ScriptedDialogs : public FileDialogs {
public:
    std::optional<QString> OpenDocumentName(QWidget*) override { return Next(); }
    std::optional<QString> SaveDocumentName(QWidget*, const QString& suggested) override {
        suggestions.push_back(suggested);
        return Next();
    }
    std::deque<QString> names; // an empty name cancels the dialog
    std::vector<QString> suggestions;

private:
    std::optional<QString> Next() {
        if (names.empty())
            return std::nullopt;
        const QString name = names.front();
        names.pop_front();
        return name.isEmpty() ? std::nullopt : std::optional(name);
    }
};

// Wipes the profile: every test starts as a new user.
inline void ClearProfile() {
    QSettings settings("Kestrali", "VorlanEditor");
    settings.clear();
    settings.sync();
}

class GuiSession {
public:
    GuiSession() : app(std::make_unique<CVorlanEditorApp>(profile, prompt, dialogs)) {}

    bool Start(const QStringList& arguments = {}) {
        const bool started = app->InitInstance(arguments);
        Settle();
        return started;
    }
    // A new user's window of the given size, settled.
    bool StartFresh(int width, int height) {
        ClearProfile();
        if (!Start())
            return false;
        Frame()->resize(width, height);
        Settle();
        return true;
    }
    // Closes the window as the user would and ends the run, which writes the profile.
    void Close() {
        if (Frame() != nullptr)
            Frame()->close();
        Settle();
        app.reset();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    CMainFrame* Frame() const { return app ? app->Frame() : nullptr; }
    CVorlanEditorDoc& Doc() const { return app->Document(); }
    // The title as the window shows it: the modified mark in place of Qt's placeholder.
    QString Title() const {
        return Frame()->windowTitle().replace("[*]", Frame()->isWindowModified() ? "*" : "");
    }
    bool Enabled(CommandId command) const {
        Frame()->RefreshCommands();
        return Frame()->Action(command)->isEnabled();
    }

    QSettingsProfile profile;
    ScriptedPrompt prompt;
    ScriptedDialogs dialogs;
    std::unique_ptr<CVorlanEditorApp> app;
};

// The mouse wheel turned with Ctrl held over `widget`, a notch at a time (negative: toward
// the user), settled.
inline void CtrlWheel(QWidget* widget, QPoint at, int notches) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
    GuiSession::Settle();
}

// A document file with these nodes in `dir`; returns its path.
inline QString WriteDocument(const QTemporaryDir& dir, const QString& name,
                             std::initializer_list<Point> points, bool closed = false) {
    MemoryProfile scratchProfile;
    ScriptedPrompt scratchPrompt;
    CVorlanEditorDoc doc(scratchProfile, scratchPrompt);
    doc.OnNewDocument();
    doc.ReplaceCurve(CurveOf(points, closed));
    const QString path = dir.filePath(name);
    doc.OnSaveDocument(path.toStdString());
    return path;
}
