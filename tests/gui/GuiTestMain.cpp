// Runs the window tests with a QApplication, the profile, the desktop files and the recovery
// files in a fresh temporary folder.
#include "TemporaryHome.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the suites when it loads its tests, where there is no display to open.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const TemporaryHome home;
    if (!home.Made())
        return 2;
    UseAnswerableWindows();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
