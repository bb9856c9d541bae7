// The profile, the desktop files, the recovery files and the runtime folder of a test program in a
// fresh temporary folder, never the user's; removed with everything in it when the program ends.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

// Before the QApplication of a program that drives the window: the X display, and Qt's own
// dialogs, which such a program can answer.
inline void UseAnswerableWindows() {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

class TemporaryHome {
public:
    TemporaryHome() {
        char folder[] = "/tmp/vorlan-gui-tests-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        m_root = folder;
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root + "/state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    }
    ~TemporaryHome() {
        if (!m_root.empty())
            std::system(("rm -rf '" + m_root + "'").c_str());
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool Made() const { return !m_root.empty(); }

private:
    std::string m_root;
};
