// Runs the window tests with a QApplication, the profile, the desktop files and the recovery
// files in a fresh temporary folder.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the suites when it loads its tests, where there is no display to open.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    char folder[] = "/tmp/vorlan-gui-tests-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 2;
    const std::string root = folder;
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt's own dialogs, which the tests can answer.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    std::system(("rm -rf '" + root + "'").c_str());
    return result;
}
