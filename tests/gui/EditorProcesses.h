// Starts of the real program, each with the configuration, data and runtime folders of a
// temporary home; its windows are found and driven from outside with xdotool, as no window
// manager runs here.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <list>

inline constexpr int kWaitMs = 5000;

inline QString Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(VORLAN_XDOTOOL, arguments);
    xdotool.waitForFinished(kWaitMs);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

template <class Done> bool WaitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kWaitMs)
        QThread::msleep(20);
    return done();
}

class EditorProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"config", "data", "run", "docs"})
            ASSERT_TRUE(QDir(root.path()).mkdir(folder));
        QFile::setPermissions(root.filePath("run"), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", root.filePath("run"));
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::list<QProcess> editors;
};
