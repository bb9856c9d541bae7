// Pictures of the settings sheet's pages and of the VRML dialog for looking at, written when
// the suite runs with VORLAN_SHOTS set to a folder under build/.
#include "GuiSession.h"
#include "ModalDriver.h"
#include "core/export/VrmlOptions.h"
#include "gui/export/VrmlExportDlg.h"
#include "gui/settings/SettingSheet.h"

#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(SheetShots, EachPageAndTheVrmlDialog) {
    const QString folder = qEnvironmentVariable("VORLAN_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VORLAN_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    ClearProfile();
    GuiSession session;
    ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/star.vor"}));
    const QString ratio = QString::number(qApp->devicePixelRatio());
    WhenModal<CSettingSheet>([&](CSettingSheet* sheet) {
        for (int page = 0; page < kSheetPageCount; ++page) {
            sheet->Tabs()->setCurrentIndex(page);
            GuiSession::Settle();
            sheet->grab().save(QString("%1/page%2-x%3.png").arg(folder).arg(page).arg(ratio));
        }
        sheet->reject();
    });
    session.Frame()->Action(CommandId::Settings)->trigger();
    CVrmlExportDlg dialog(VrmlOptions::Presets(session.Doc().solidSettings.flipNormals),
                          session.prompt);
    dialog.show();
    GuiSession::Settle();
    dialog.grab().save(QString("%1/vrml-x%2.png").arg(folder).arg(ratio));
}

} // namespace
