// File > Import... and Edit > Paste in the window: Paste is enabled while the clipboard holds a
// POV-Ray text with an object, each import is one undo step, a text of several objects asks
// which, and a refusal says where the fault is. With VORLAN_SHOTS set, pictures of the chooser.
#include "GuiSession.h"
#include "gui/import/ImportCommands.h"
#include "gui/import/ObjectChoiceDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers the import's questions from fields a test sets beforehand and keeps what the import
// offered, so no dialog waits for a user. An empty optional is the answer of someone who cancels.
class ScriptedImportDialogs : public ImportDialogs {
public:
    std::optional<QString> FileName(QWidget*) override { return file; }
    std::optional<QString> ChooseObject(QWidget*, const QString&, const QStringList& names,
                                        const QStringList& descriptions) override {
        offered = names;
        described = descriptions;
        return choice;
    }
    // Stays set between imports, so triggering FileImport again reads the same file until a test
    // names another.
    std::optional<QString> file;
    std::optional<QString> choice;
    // Holds the names of the latest question only. It isn't cleared between imports.
    QStringList offered;
    QStringList described;
};

constexpr const char* kLathe = "lathe { cubic_spline 4, <0.1,0.9>, <0.2,0.8>, <0.3,0.5>, "
                               "<0.2,0.1> }";
// The nodes expected from kLathe: each coordinate is a thousand times the one in the text, so
// <0.1,0.9> becomes {100, 900}, with neither axis turned over. The false marks an open curve.
const Curve kLatheNodes = {{{100, 900}, {200, 800}, {300, 500}, {200, 100}}, false};

class Import : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before Start, so that the session doesn't begin with settings an earlier test
        // left.
        ClearProfile();
        ASSERT_TRUE(session.Start({VORLAN_EXAMPLES "/vase.vor"}));
        // Taken before any edit: this is the state that ExpectOneUndoStep wants back.
        vase = session.Doc().CurveValue();
        auto owned = std::make_unique<ScriptedImportDialogs>();
        // The raw pointer has to be taken before the move, which leaves owned empty. From then on
        // the commands own the dialogs and the tests only reach in through this pointer.
        dialogs = owned.get();
        ImportCommands::Of(*session.Frame(), session.Doc(), session.prompt)
            .SetDialogs(std::move(owned));
    }
    // The file closes when the helper returns, so its text is on disk before an import reads it. A
    // failed assertion here leaves only this helper, not the test that called it.
    void WriteFile(const QString& name, const char* text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The import replaced the curve as one step: one Undo brings the vase back, and no more.
    void ExpectOneUndoStep(const Curve& imported) {
        // Needs a history with no other edit in it: an earlier step would leave Undo enabled at
        // the end and fail the last check. Afterwards the document holds the vase again.
        EXPECT_EQ(session.Doc().CurveValue(), imported);
        ASSERT_TRUE(session.Enabled(CommandId::EditUndo));
        session.Frame()->Action(CommandId::EditUndo)->trigger();
        EXPECT_EQ(session.Doc().CurveValue(), vase);
        EXPECT_FALSE(session.Enabled(CommandId::EditUndo));
    }
    GuiSession session;
    ScriptedImportDialogs* dialogs = nullptr;
    Curve vase;
    QTemporaryDir dir;
};

TEST_F(Import, PasteIsEnabledOnlyForTextThatHoldsAnObject) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QAction* paste = session.Frame()->Action(CommandId::EditPaste);
    // The fourth text announces 4 points but lists one and never closes its brace, so the word
    // lathe alone isn't enough. The last shows that an object inside a #declare counts too.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {kLathe, true},
        {"hello, no curve", false},
        {"// only a comment", false},
        {"lathe { 4, <0,0> ", false},
        {"#declare A = sor { 4, <0,0>, <1,1>, <1,2>, <0,3> }", true},
    };
    for (const auto& test : cases) {
        clipboard->setText(test.text);
        GuiSession::Settle();
        // The clipboard's change alone updates the command.
        EXPECT_EQ(paste->isEnabled(), test.enabled) << test.text;
    }
    // The last case left Paste enabled, so finding it disabled now shows that emptying the
    // clipboard was noticed.
    clipboard->clear();
    GuiSession::Settle();
    EXPECT_FALSE(paste->isEnabled());

    clipboard->setText(kLathe);
    // Paste has to be enabled again before the trigger, since a disabled action ignores it.
    GuiSession::Settle();
    paste->trigger();
    ExpectOneUndoStep(kLatheNodes);
}

// Copy then Paste gives the document's curve back: both go through the same mapping.
TEST_F(Import, CopyThenPasteKeepsTheCurve) {
    session.Frame()->Action(CommandId::EditCopy)->trigger();
    // Puts another curve in place of the copied one. Without this the test would pass even if
    // Paste did nothing.
    session.Doc().ReplaceCurve(kLatheNodes);
    session.Frame()->Action(CommandId::EditPaste)->trigger();
    EXPECT_EQ(session.Doc().CurveValue(), vase);
}

TEST_F(Import, FileImportOfSeveralObjectsAsksWhichAndMakesOneUndoStep) {
    WriteFile("two.pov", "#declare First = sor { 4, <0,0>, <1,1>, <1,2>, <0,3> }\n"
                         "#declare Second = lathe { cubic_spline 4, <0.1,0.9>, <0.2,0.8>,\n"
                         "    <0.3,0.5>, <0.2,0.1> }\n");
    dialogs->file = dir.filePath("two.pov");
    // Cancels at the second question, after a file name has been given.
    dialogs->choice = std::nullopt;
    session.Frame()->Action(CommandId::FileImport)->trigger();
    EXPECT_EQ(dialogs->offered, (QStringList{"First", "Second"}));
    EXPECT_EQ(dialogs->described,
              (QStringList{"sor, 4 points, line 1", "lathe, cubic_spline, 4 points, line 2"}));
    EXPECT_EQ(session.Doc().CurveValue(), vase) << "cancelled at the choice";

    dialogs->choice = "Second";
    session.Frame()->Action(CommandId::FileImport)->trigger();
    EXPECT_TRUE(session.prompt.Texts().empty());
    // Also covers the cancelled import: had it left a step of its own, Undo would still be enabled
    // after the one Undo.
    ExpectOneUndoStep(kLatheNodes);
}

// A drawing of several shapes offers them by name; the one chosen, a closed one here, comes in
// as one step.
TEST_F(Import, FileImportOfAnSvgDrawingAsksForAShape) {
    // The path is offered by its id. The rectangle has none and gets a made-up name, and it is
    // found although it sits inside a transformed group.
    WriteFile("shapes.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
                            "<path id=\"profile\" d=\"M 0 0 L 5 0 C 6 4 2 8 4 12\"/>\n"
                            "<g transform=\"rotate(10)\"><rect width=\"8\" height=\"4\"/></g>\n"
                            "</svg>\n");
    dialogs->file = dir.filePath("shapes.svg");
    dialogs->choice = "shape 1";
    session.Frame()->Action(CommandId::FileImport)->trigger();
    EXPECT_EQ(dialogs->offered, (QStringList{"profile", "shape 1"}));
    // The message indexes the first text only when the assertion fails, and then there is one.
    ASSERT_TRUE(session.prompt.Texts().empty()) << session.prompt.Texts()[0];
    const Curve imported = session.Doc().CurveValue();
    // Tells the two shapes apart: the path is open, the rectangle closed.
    EXPECT_TRUE(imported.closed);
    // The curve is compared with itself here, so what this adds is the single Undo back to the
    // vase.
    ExpectOneUndoStep(imported);
}

TEST_F(Import, FileImportReadsPointListsAndShowsRefusals) {
    // The fifth point repeats the first, and the curve comes in closed.
    WriteFile("profile.txt", "0 0\n100 0\n100 100\n0 100\n0 0\n");
    dialogs->file = dir.filePath("profile.txt");
    session.Frame()->Action(CommandId::FileImport)->trigger();
    EXPECT_TRUE(session.Doc().IsClosed());

    WriteFile("bad.inc", "lathe {\n  cubic_spline 4, <0,0>\n  pigment { }\n}\n");
    dialogs->file = dir.filePath("bad.inc");
    // The point list has already replaced the vase, so the refusal is measured against that curve.
    const Curve before = session.Doc().CurveValue();
    session.Frame()->Action(CommandId::FileImport)->trigger();
    // Counts the messages of both imports, so it also shows that the point list was read without
    // one. It guards the index below as well.
    ASSERT_EQ(session.prompt.Texts().size(), 1u);
    // Lines and columns count from 1: 'pigment' follows two spaces on the third line, hence column
    // 3. The header announced 4 points and only <0,0> came before it.
    EXPECT_EQ(session.prompt.Texts()[0], "bad.inc: line 3, column 3: expected '<', found "
                                         "'pigment' (4 points announced, 1 listed)");
    EXPECT_EQ(session.Doc().CurveValue(), before);
}

TEST(ImportShots, ObjectChooser) {
    const QString folder = qEnvironmentVariable("VORLAN_SHOTS");
    // An unset variable and an empty one both skip the test.
    if (folder.isEmpty())
        GTEST_SKIP() << "VORLAN_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    ObjectChoiceDialog dialog(
        "garden-furniture-collection.pov",
        {"Baluster", "Vase", "GobletWithAVeryLongDeclaredName_2", "lathe@41", "sor@57", "prism@80"},
        {"lathe, cubic_spline, 14 points, line 3", "lathe, linear_spline, 6 points, line 20",
         "lathe, bezier_spline, 16 points, line 28", "lathe, cubic_spline, 9 points, line 41",
         "sor, 7 points, line 57", "prism, quadratic_spline, 12 points, line 80"},
        nullptr);
    // Shown without exec(), which would wait for someone to answer.
    dialog.show();
    GuiSession::Settle();
    // Part of the file name, so that runs at different scales keep separate pictures: a ratio of 2
    // gives import-chooser-x2.png.
    const QString ratio = QString::number(qApp->devicePixelRatio());
    dialog.grab().save(QString("%1/import-chooser-x%2.png").arg(folder).arg(ratio));
}

} // namespace
