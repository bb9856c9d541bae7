// Starts of the real program, each with the folders of a temporary home (RealProgram.h); its
// windows are found and driven from outside with xdotool, as no window manager runs here.
#pragma once

#include "RealProgram.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <list>

inline constexpr int kWaitMs = kRealProgramWaitMs;

class EditorProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("docs"));
        environment = RealProgramEnvironment(root);
    }
    void TearDown() override {
        for (QProcess& editor : editors) {
            editor.kill();
            editor.waitForFinished(kWaitMs);
        }
    }

    QProcess& Start(const QStringList& arguments, const QString& folder = {}) {
        QProcess& editor = editors.emplace_back();
        editor.setProcessEnvironment(environment);
        editor.setWorkingDirectory(folder.isEmpty() ? root.path() : folder);
        editor.start(VORLAN_EDITOR, arguments);
        EXPECT_TRUE(editor.waitForStarted(kWaitMs));
        return editor;
    }
    // The editor's window once it shows, which it does only after it listens.
    static QString WindowOf(const QProcess& editor) {
        return Xdotool({"search", "--sync", "--onlyvisible", "--pid",
                        QString::number(editor.processId())})
            .section('\n', 0, 0);
    }
    // File > Exit, typed: the editor ends as a user ends it and writes its profile.
    static void Exit(const QString& window, QProcess& editor) {
        Xdotool({"windowfocus", "--sync", window, "key", "alt+f", "x"});
        EXPECT_TRUE(editor.waitForFinished(kWaitMs));
        EXPECT_EQ(editor.exitCode(), 0);
    }
    QString ProfilePath() const { return root.filePath("config/Kestrali/VorlanEditor.conf"); }

    QTemporaryDir root;
    QProcessEnvironment environment;
    std::list<QProcess> editors;
};
