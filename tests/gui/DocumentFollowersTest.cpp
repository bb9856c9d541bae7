// The window follows the document on its own: changes made straight on the document, with no
// command around them to refresh the window afterwards, reach the preview, the status panes,
// the command states and the title, and the preview is rebuilt only when the solid may differ.
#include "GuiSession.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/preview/GLView.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class DocumentFollowers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.StartFresh(1100, 800));
        for (Point p : {Point{100, 100}, Point{200, 150}, Point{300, 100}, Point{400, 150}})
            session.Doc().AddNode(p);
    }
    int Rebuilds() const { return session.Frame()->PreviewPane()->Rebuilds(); }
    // The action's state as the window last set it, without asking for a refresh.
    bool ShownEnabled(CommandId id) const { return session.Frame()->Action(id)->isEnabled(); }
    QString NodesPane() const { return session.Frame()->StatusTexts()[2]; }

    GuiSession session;
};

TEST_F(DocumentFollowers, EachChangeReachesTheWindowAndRebuildsThePreviewOnlyForTheSolid) {
    CVorlanEditorDoc& doc = session.Doc();
    const QString saved = QDir::temp().filePath(QString("vorlan-followers-%1.vor").arg(::getpid()));
    struct Case {
        const char* name;
        std::function<void()> change;
        int rebuilds;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a node added",
         [&] {
             doc.AddNode({500, 100});
         },
         1,
         [&] {
             EXPECT_EQ(NodesPane(), "Nodes: 5");
             // The desktop's mark: Qt's placeholder in the title, shown as "*" while modified.
             EXPECT_EQ(session.Frame()->windowTitle(), "Untitled[*] - VorlanEditor");
             EXPECT_TRUE(session.Frame()->isWindowModified());
             EXPECT_EQ(session.Title(), "Untitled* - VorlanEditor");
         }},
        {"every node selected", [&] { doc.SelectAll(); }, 0,
         [&] { EXPECT_TRUE(ShownEnabled(CommandId::ToolRotate)); }},
        {"the selection cleared", [&] { doc.DeselectAll(); }, 0,
         [&] { EXPECT_FALSE(ShownEnabled(CommandId::ToolRotate)); }},
        {"the normals flipped", [&] { doc.ToggleFlipNormals(); }, 1, [] {}},
        {"an undo", [&] { doc.Undo(); }, 1, [&] { EXPECT_EQ(NodesPane(), "Nodes: 4"); }},
        {"a redo", [&] { doc.Redo(); }, 1, [&] { EXPECT_EQ(NodesPane(), "Nodes: 5"); }},
        {"a redo with nothing to redo", [&] { doc.Redo(); }, 0, [] {}},
        {"a save", [&] { ASSERT_TRUE(doc.OnSaveDocument(saved.toStdString())); }, 0,
         [&] {
             EXPECT_EQ(session.Title(), QFileInfo(saved).fileName() + " - VorlanEditor");
             EXPECT_FALSE(session.Frame()->isWindowModified());
         }},
        {"a new document",
         [&] {
             session.Frame()->PreviewPane()->SetSolidChoice(Solid::Prism);
             doc.OnNewDocument();
         },
         1,
         [&] {
             EXPECT_EQ(session.Title(), "Untitled - VorlanEditor");
             EXPECT_EQ(session.Frame()->PreviewPane()->SolidChoice(), Solid::Lathe);
             EXPECT_TRUE(session.Frame()->Action(CommandId::Lathe)->isChecked());
             EXPECT_EQ(NodesPane(), "Nodes: 0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Rebuilds();
        c.change();
        EXPECT_EQ(Rebuilds() - before, c.rebuilds);
        c.check();
    }
    QFile::remove(saved);
}

// The band's nodes become a group only after the document has marked them; the group
// commands still show it at the release, with no command run to refresh them.
TEST_F(DocumentFollowers, ARubberBandEnablesTheGroupCommandsAtItsRelease) {
    session.Frame()->Action(CommandId::ToolSelect)->trigger();
    GuiSession::Settle();
    QWidget* surface = session.Frame()->Editor()->viewport();
    EXPECT_FALSE(ShownEnabled(CommandId::ToolRotate));
    const int before = Rebuilds();
    QTest::mousePress(surface, Qt::LeftButton, {}, {50, 50});
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 200), surface->mapToGlobal(QPointF(250, 200)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {250, 200});
    EXPECT_EQ(session.Frame()->Editor()->GroupCount(), 2);
    EXPECT_TRUE(ShownEnabled(CommandId::ToolRotate));
    EXPECT_EQ(Rebuilds(), before) << "a selection leaves the solid as it is";
}

} // namespace
