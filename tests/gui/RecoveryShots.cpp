// Pictures of the recovery dialog for looking at, written when the suite runs with
// VORLAN_SHOTS set to a folder under build/: one document; several with a long name, an
// untitled one and a damaged file; more than the dialog shows without scrolling.
#include "GuiSession.h"
#include "gui/app/RecoveryDialog.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

RecoveryOffer Offer(const std::string& path, std::int64_t changedAt, bool damaged = false) {
    RecoveryOffer offer;
    offer.file = "/state/vorlan-editor/1-2-ab-1.recovery";
    offer.damaged = damaged;
    offer.contents = {path, changedAt, {}};
    return offer;
}

TEST(RecoveryShots, OneDocumentAndSeveral) {
    const QString folder = qEnvironmentVariable("VORLAN_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VORLAN_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const std::vector<std::vector<RecoveryOffer>> cases = {
        {Offer("/home/user/Documents/cup.vor", now - 300)},
        {Offer("/home/user/Documents/Projects/Garden furniture/a rather long name for a "
               "baluster profile.vor",
               now - 90),
         Offer("", now - 86400), Offer("/home/user/vase.vor", now - 86400 * 9), Offer("", 0, true)},
        std::vector<RecoveryOffer>(9, Offer("/home/user/bowl.vor", now - 3600)),
    };
    const QString ratio = QString::number(qApp->devicePixelRatio());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CRecoveryDialog dialog(cases[i]);
        dialog.show();
        GuiSession::Settle();
        dialog.grab().save(QString("%1/recovery%2-x%3.png").arg(folder).arg(i).arg(ratio));
    }
}

} // namespace
