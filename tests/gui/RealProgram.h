// For tests that start the real program: its folders (profile, desktop files, socket, state)
// in a temporary folder of their own, and xdotool to watch and drive its windows from outside,
// as no window manager runs here.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

// Long enough for a start on a machine busy with the rest of the suite; a wait that ends
// sooner costs nothing.
inline constexpr int kRealProgramWaitMs = 15000;

inline QString Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(VORLAN_XDOTOOL, arguments);
    xdotool.waitForFinished(kRealProgramWaitMs);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

template <class Done> bool WaitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kRealProgramWaitMs)
        QThread::msleep(20);
    return done();
}

// "config", "data", "run" (closed to others, as a runtime folder is) and "state" under
// `root`, and the environment that points the program at them.
inline QProcessEnvironment RealProgramEnvironment(const QTemporaryDir& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [folder, variable] :
         {std::pair{"config", "XDG_CONFIG_HOME"}, std::pair{"data", "XDG_DATA_HOME"},
          std::pair{"run", "XDG_RUNTIME_DIR"}, std::pair{"state", "XDG_STATE_HOME"}}) {
        QDir(root.path()).mkdir(folder);
        environment.insert(variable, root.filePath(folder));
    }
    QFile::setPermissions(root.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}
