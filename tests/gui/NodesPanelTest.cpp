// Typed coordinates in the real window: the Nodes panel's edits (one undo step each, undo
// shown), its refusals (a message, the document as it was), its selection and the editor's
// kept in step both ways, the status bar's position and the double click's dialog moving a
// node, and the panels' visibility kept for the next start.
#include "gui/nodes/NodesPanel.h"

#include "GuiSession.h"
#include "ModalDriver.h"
#include "core/model/Node.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/nodes/NodeCoordinatesDialog.h"
#include "gui/nodes/NodeTableModel.h"
#include "gui/nodes/PositionField.h"
#include "gui/platform/MessageBoxPrompt.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;

// Each test gets its own fixture object, so its own session: a 1200 by 800 window, four nodes and
// the Nodes panel on show. The helpers act as the user would, by menu actions, keys and clicks,
// and call Settle before they return, so that a test can read the document and the table straight
// afterwards.
class NodesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp and makes GoogleTest skip the test body, so no test runs
        // on a window that did not start.
        ASSERT_TRUE(session.StartFresh(1200, 800));
        Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
        session.Frame()->Action(Command::ViewNodes)->trigger();
        GuiSession::Settle();
        ASSERT_TRUE(Panel()->isVisible());
    }
    // Puts a known curve into an empty document. Tests may call it again for another curve, as the
    // one with ten thousand nodes does.
    void Build(const std::vector<Point>& points) {
        session.Doc().OnNewDocument();
        session.Frame()->OnInitialUpdate();
        session.Doc().ReplaceCurve(CurveOf(points));
        // Clears the flag after the curve is in, so that a later IsModified check speaks only of
        // what the test itself did.
        session.Doc().SetModifiedFlag(false);
        GuiSession::Settle();
    }
    NodesPanel* Panel() const { return session.Frame()->Nodes(); }
    QTableView* Table() const { return Panel()->Table(); }
    QWidget* Surface() const { return session.Frame()->Editor()->viewport(); }
    // Reads the text through the table's model, so expectations are strings. Column 0 holds X and
    // column 1 holds Y.
    QString Cell(int row, int column) const {
        return Table()->model()->index(row, column).data().toString();
    }
    // Types into the cell's edit box as the user would: F2, the text, Enter.
    void Type(int row, int column, const QString& text) {
        Table()->setFocus();
        Table()->setCurrentIndex(Table()->model()->index(row, column));
        GuiSession::Settle();
        QTest::keyClick(Table(), Qt::Key_F2);
        // The edit box exists only while the cell is being edited, so it is looked up after F2. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        auto* box = Table()->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr) << "the cell opened an edit box";
        // Without this the new digits could join the old value instead of replacing it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        GuiSession::Settle();
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the table. The row has to be scrolled into view for the click to hit it.
        const QRect cell = Table()->visualRect(Table()->model()->index(row, 0));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, modifiers, cell.center());
        GuiSession::Settle();
    }
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : Table()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The selection model promises no order, so the rows are sorted to compare with a plain
        // ascending list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Numbers the nodes by their place in the document's linked list, which matches the table's
    // rows, so the result compares directly with row numbers.
    std::vector<int> MarkedNodes() const {
        std::vector<int> marked;
        int index = 0;
        for (const CNode* node = session.Doc().First(); node; node = node->next, ++index)
            if (node->selected)
                marked.push_back(index);
        return marked;
    }

    GuiSession session;
};

TEST_F(NodesWindow, ATypedValueIsOneUndoStepAndThePanelFollowsUndo) {
    EXPECT_EQ(Table()->model()->rowCount(), 4);
    EXPECT_EQ(Cell(1, 0), "200");
    // Taken as a baseline, since only the steps added by the edits matter, not how many SetUp left
    // behind.
    const std::size_t depth = session.Doc().UndoDepth();
    Type(1, 0, "250");
    EXPECT_EQ(session.Doc().NodeAt(1)->x, 250);
    EXPECT_EQ(session.Doc().UndoDepth(), depth + 1);
    EXPECT_EQ(Cell(1, 0), "250");
    EXPECT_TRUE(session.prompt.Texts().empty());
    Type(2, 1, "333");
    EXPECT_EQ(session.Doc().UndoDepth(), depth + 2);
    // One Undo takes back only the last entry: Y of row 2 goes from 333 to 100, while the 250
    // typed earlier in row 1 stays.
    session.Frame()->Action(Command::EditUndo)->trigger();
    GuiSession::Settle();
    EXPECT_EQ(Cell(2, 1), "100") << "undone in the panel";
    EXPECT_EQ(Cell(1, 0), "250");
    // Nodes that come and go with the editor's tools come and go in the panel.
    session.Frame()->Action(Command::ToolAdd)->trigger();
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(450, 300));
    GuiSession::Settle();
    ASSERT_EQ(Table()->model()->rowCount(), 5);
    EXPECT_EQ(Cell(4, 1), "300");
}

TEST_F(NodesWindow, AValueOutOfTheAreasRangeIsRefusedWithAMessageAndChangesNothing) {
    // Makes row 0 current before the snapshot, so that choosing the row is not mistaken for a
    // change made by the refused entries.
    ClickRow(0);
    const std::vector<unsigned char> before = session.Doc().CurrentBytes();
    const std::uint64_t revision = session.Doc().Revision();
    Type(0, 0, "-5");
    Type(0, 1, "12x");
    ASSERT_EQ(session.prompt.Texts().size(), 2u);
    EXPECT_EQ(session.prompt.Texts()[0],
              "X must be a whole number from 0 (the axis) to 2147483647; \"-5\" is not.");
    EXPECT_EQ(session.prompt.Texts()[1],
              "Y must be a whole number from 0 (the top edge) to 2147483647; \"12x\" is not.");
    EXPECT_EQ(session.Doc().CurrentBytes(), before);
    EXPECT_EQ(session.Doc().Revision(), revision);
    EXPECT_FALSE(session.Doc().IsModified());
    EXPECT_EQ(Cell(0, 0), "100");
    EXPECT_EQ(Cell(0, 1), "100");
}

TEST_F(NodesWindow, TheCurrentAndSelectedNodesFollowBothWays) {
    // The editor's click shows in the panel.
    session.Frame()->Action(Command::ToolTranslate)->trigger();
    // The point lies exactly on the third node, (300, 100), which is row 2.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(300, 100));
    GuiSession::Settle();
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(Table()->currentIndex().row(), 2);
    // The row header counts from one, so row 2 reads 3, and the triangle marks the current node.
    EXPECT_EQ(Panel()->Model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(),
              "\u25B8 3");
    session.Frame()->Action(Command::SelectAll)->trigger();
    GuiSession::Settle();
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));

    // The panel's clicks reach the document, and two nodes make a group for the tools.
    ClickRow(1);
    EXPECT_EQ(MarkedNodes(), (std::vector<int>{1}));
    EXPECT_EQ(session.Doc().CurrentIndex(), 1);
    // A single selected node counts as no group; the Ctrl click below adds a second one and the
    // count becomes 2.
    EXPECT_EQ(session.Frame()->Editor()->GroupCount(), 0);
    ClickRow(3, Qt::ControlModifier);
    EXPECT_EQ(MarkedNodes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(session.Doc().CurrentIndex(), 3);
    EXPECT_EQ(session.Frame()->Editor()->GroupCount(), 2);
    // Nodes 1 and 3 stand at X 200 and 400, so their middle is 300 and mirroring swaps the two
    // values.
    session.Frame()->Action(Command::XMirror)->trigger();
    GuiSession::Settle();
    EXPECT_EQ(Cell(1, 0), "400") << "the mirror acted on the panel's group";
    EXPECT_EQ(Cell(3, 0), "200");

    // Delete in the panel removes what is selected there.
    Table()->setFocus();
    // Rows 1 and 3 are still selected after the mirror, so two of the four nodes go.
    QTest::keyClick(Table(), Qt::Key_Delete);
    GuiSession::Settle();
    EXPECT_EQ(session.Doc().NodeCount(), 2);
    EXPECT_EQ(Table()->model()->rowCount(), 2);
}

TEST_F(NodesWindow, TenThousandNodesAreRowsOfOneTableAndSelectAllReachesTheDocument) {
    std::vector<Point> many;
    for (int i = 0; i < 10000; ++i)
        many.push_back({i % 1000, i / 10});
    Build(many);
    EXPECT_EQ(Table()->model()->rowCount(), 10000);
    EXPECT_TRUE(Table()->findChildren<QLineEdit*>().empty()) << "no widget per row";
    ClickRow(0);
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_A, Qt::ControlModifier);
    GuiSession::Settle();
    EXPECT_EQ(MarkedNodes().size(), 10000u);
    // The last row is far below the visible part; making it the current index scrolls it into
    // view, so its cell can open an edit box.
    Type(9999, 1, "5");
    EXPECT_EQ(session.Doc().NodeAt(9999)->y, 5);
}

TEST_F(NodesWindow, TheStatusBarsPositionMovesTheCurrentNode) {
    // Keyboard focus needs an active window, and the test later checks that the editor has the
    // focus.
    session.Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.Frame()));
    PositionField* field = session.Frame()->PositionPane();
    const auto enter = [&](const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        GuiSession::Settle();
    };
    // No row has been clicked since SetUp, so there is no current node for the position to move.
    enter("10, 20");
    ASSERT_EQ(session.prompt.Texts().size(), 1u);
    EXPECT_EQ(session.prompt.Texts()[0],
              "No node is current: click a node, or choose one in the Nodes panel, first.");
    ClickRow(2);
    const std::size_t depth = session.Doc().UndoDepth();
    enter("320, -4");
    EXPECT_EQ(session.prompt.Texts().size(), 2u);
    EXPECT_EQ(session.Doc().NodeAt(2)->y, 100);
    enter("320, 40");
    EXPECT_EQ(session.Doc().NodeAt(2)->x, 320);
    EXPECT_EQ(session.Doc().NodeAt(2)->y, 40);
    // Two entries were made since the baseline but only one step was added: the refused "320, -4"
    // left nothing to undo.
    EXPECT_EQ(session.Doc().UndoDepth(), depth + 1);
    EXPECT_EQ(Cell(2, 1), "40");
    EXPECT_TRUE(session.Frame()->Editor()->hasFocus()) << "the editor has the keys again";
    EXPECT_EQ(session.Frame()->StatusTexts()[0], "X:320 ; Y:40");
    // The mouse's position shows again once the field is left.
    QMouseEvent move(QEvent::MouseMove, QPointF(42, 43), Surface()->mapToGlobal(QPointF(42, 43)),
                     Qt::NoButton, Qt::NoButton, {});
    // sendEvent delivers the event before it returns, so the status text can be read at once.
    QCoreApplication::sendEvent(Surface(), &move);
    EXPECT_EQ(session.Frame()->StatusTexts()[0], "X:42 ; Y:43");
}

TEST_F(NodesWindow, ADoubleClickOnANodeOpensItsCoordinates) {
    session.Frame()->Action(Command::ToolTranslate)->trigger();
    Point shown;
    // Has to be set up before the double click, because the answer runs from a timer while the
    // dialog is open. It writes to shown, which therefore lives outside it.
    WhenModal<NodeCoordinatesDialog>([&](NodeCoordinatesDialog* dialog) {
        shown = {dialog->XBox()->text().toInt(), dialog->YBox()->text().toInt()};
        dialog->XBox()->setText("-1");
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible()) << "a refused value keeps the dialog open";
        dialog->XBox()->setText("210");
        dialog->YBox()->setText("220");
        dialog->accept();
    });
    // One pixel off the node at (200, 150) on each axis. If the first click drags the node to the
    // pointer it stands at (201, 149), a total difference of 2; otherwise the difference is 0.
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(201, 149));
    GuiSession::Settle();
    EXPECT_EQ(session.prompt.Texts().size(), 1u);
    EXPECT_EQ(session.Doc().NodeAt(1)->x, 210);
    EXPECT_EQ(session.Doc().NodeAt(1)->y, 220);
    EXPECT_EQ(Cell(1, 1), "220");
    // The dialog showed the node as the double click's first click left it; one Undo brings
    // that back.
    EXPECT_EQ(std::abs(shown.x - 200) + std::abs(shown.y - 150), shown.x == 200 ? 0 : 2);
    session.Frame()->Action(Command::EditUndo)->trigger();
    GuiSession::Settle();
    EXPECT_EQ((Point{session.Doc().NodeAt(1)->x, session.Doc().NodeAt(1)->y}), shown);
}

TEST(Panels, AreShownAgainAtTheNextStartAsTheyWereLeft) {
    {
        // The three sessions follow one another, each destroyed before the next begins. Only the
        // first uses StartFresh; the later ones use Start and must find the panels as the session
        // before left them.
        GuiSession session;
        ASSERT_TRUE(session.StartFresh(1000, 700));
        EXPECT_TRUE(session.Frame()->Nodes()->isHidden());
        session.Frame()->Action(CommandId::ViewNodes)->trigger();
        session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
        session.Close();
    }
    {
        GuiSession session;
        ASSERT_TRUE(session.Start());
        EXPECT_TRUE(session.Frame()->Nodes()->isVisible());
        EXPECT_TRUE(session.Frame()->MeshCommands()->Panel()->isVisible());
        EXPECT_TRUE(session.Frame()->Action(CommandId::ViewNodes)->isChecked());
        // The action toggles, so triggering it while the panel is visible hides it, and the third
        // session must differ from the second in this panel alone.
        session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
        session.Close();
    }
    GuiSession session;
    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(session.Frame()->Nodes()->isVisible());
    EXPECT_TRUE(session.Frame()->MeshCommands()->Panel()->isHidden());
    session.Close();
}

} // namespace

namespace {

// With the program's own message boxes: a box taking the focus from the cell's edit box must
// not make it commit the refused text a second time.
TEST(NodesPanelMessages, ARefusedValueShowsOneBoxAndTheCellKeepsItsValue) {
    // The profile and the prompt are declared before the document that is given them, so they are
    // destroyed after it.
    MemoryProfile profile;
    MessageBoxPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.OnNewDocument();
    doc.ReplaceCurve(CurveOf({{10, 10}, {20, 20}}));
    QMainWindow window;
    auto* panel = new NodesPanel(doc, prompt, &window);
    // The window takes ownership of the panel, so the test does not delete it.
    window.setCentralWidget(panel);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    prompt.SetParent(&window);
    doc.AddObserver(*panel);
    QTableView* table = panel->Table();
    table->setFocus();
    // Typed at once, before the panel has handed the click's selection to the document.
    table->setCurrentIndex(table->model()->index(1, 0));
    QTest::keyClick(table, Qt::Key_F2);
    // Found through the focus, not as a child of the table, because the test depends on this box
    // holding the focus when the message takes it away.
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "-20");
    int boxes = 0;
    std::function<void(QMessageBox*)> answer = [&](QMessageBox* message) {
        ++boxes;
        EXPECT_TRUE(message->text().startsWith("X must be a whole number"))
            << message->text().toStdString();
        message->accept();
    };
    // Set up before Return is pressed, since the message may hold up that key press until it is
    // answered. WhenModal answers one window and then stops its timer.
    WhenModal<QMessageBox>(answer);
    QTest::keyClick(box, Qt::Key_Return);
    // Waits up to a second, 20 times 50 ms, for the first message, in case it shows only after the
    // key press has returned.
    for (int i = 0; i < 20 && boxes == 0; ++i)
        QTest::qWait(50);
    // Gives a second message time to appear; without the pause the checks below could pass too
    // early.
    QTest::qWait(300);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no second box";
    EXPECT_EQ(doc.NodeAt(1)->x, 20);
    // The window is destroyed before the document and takes the panel with it, so the document
    // must let go of the panel first.
    doc.RemoveObserver(*panel);
}

} // namespace
