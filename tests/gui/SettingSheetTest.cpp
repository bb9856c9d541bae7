// The settings sheet through the real window: its checks keep the sheet on the page of a bad
// value, Cancel changes nothing, OK gives every control's value to its owner, and the POV
// page's rules enable its controls.
#include "gui/settings/SettingSheet.h"

#include "GuiSession.h"
#include "ModalDriver.h"
#include "core/sheet/SheetRules.h"
#include "gui/editor/PainterCanvas.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/preview/GLView.h"
#include "gui/settings/ColourSwatch.h"
#include "gui/settings/SettingPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;

// Finds a control at any depth below the sheet by object name and type; a base class such as
// QAbstractButton matches check boxes and radio buttons alike. A missing name is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value.
template <class Control> Control* Find(CSettingSheet* sheet, const char* name) {
    auto* control = sheet->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Shows every page once, so each is loaded, and comes back to the first.
void VisitEveryPage(CSettingSheet* sheet) {
    for (int page = 0; page < kSheetPageCount; ++page)
        sheet->Tabs()->setCurrentIndex(page);
    sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Editor));
}

// Collects the settings from the document, the editor and the preview, not from the sheet's
// controls. Taken before and after a run of the sheet, two such snapshots show whether any owner
// was changed.
SheetValues Owned(GuiSession& session) {
    CMainFrame* frame = session.Frame();
    return CopyIn(session.Doc(), frame->Editor()->Settings(), frame->PreviewPane()->Settings(),
                  frame->PreviewPane()->SmoothShading() != 0);
}

// Compares field by field through tuples, so only the fields listed here count: a new setting has
// to be added to its tuple, or a change to it goes unnoticed. Floats are compared exactly, which
// suits values that should not have been touched at all.
bool Same(const SheetValues& a, const SheetValues& b) {
    const auto editor = [](const EditorPageValues& e) {
        return std::tuple(e.penColour, e.gridColour, e.backgroundColour, e.curveSteps,
                          e.drawPolygon, e.gridSize, e.penSize, e.undoLevels, e.dragPreview);
    };
    const auto object = [](const ObjectPageValues& o) {
        return std::tuple(o.objectColour, o.curveSteps, o.sections, o.extrusionHeight, o.smooth);
    };
    const auto environment = [](const EnvironmentPageValues& e) {
        return std::tuple(e.background, e.gridPlane, e.backLight, e.frontLight, e.backLightPosition,
                          e.frontLightPosition, e.startView, e.turntableDrag);
    };
    const auto pov = [](const PovPageValues& p) {
        return std::tuple(p.open, p.objectName, p.conicSweep, p.extrusionHeight, p.sturm, p.scene,
                          p.proportionalFactor, p.mapping, p.primitive);
    };
    return editor(a.editor) == editor(b.editor) && object(a.object) == object(b.object) &&
           environment(a.environment) == environment(b.environment) && pov(a.pov) == pov(b.pov);
}

class SettingSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/star.vor"}));
    }
    // Runs the Settings command with `inside` answering the sheet.
    void RunSheet(std::function<void(CSettingSheet*)> inside) {
        // The answer has to be arranged before the command is triggered, because the sheet is
        // modal and the code after trigger() runs once it has closed. For the same reason `inside`
        // must close the sheet itself, with accept() or reject().
        WhenModal<CSettingSheet>(std::move(inside));
        session.Frame()->Action(Command::Settings)->trigger();
        GuiSession::Settle();
    }
    GuiSession session;
};

TEST_F(SettingSheet, ABadValueKeepsTheSheetOnItsPageAndBoxAndAppliesNothing) {
    using enum SheetPage;
    struct Case {
        SheetPage page;
        const char* box;
        const char* text;
        std::string message;
    };
    // The numbers lie just outside their range (2 below 3, 21 above 20, 201 above 200, 501 above
    // 500) and are answered with the range. Text that is no number of the wanted kind, such as "x"
    // or "4.5" for an integer, is answered without one.
    const Case cases[] = {
        {Editor, "GridSize", "2", "Please enter an integer between 3 and 500."},
        {Editor, "PenSize", "x", "Please enter an integer."},
        {Editor, "EditorCurveSteps", "21", "Please enter an integer between 1 and 20."},
        {Object, "ObjectExtrusionHeight", "0", "Please enter a number between 0.001 and 20."},
        {Object, "Sections", "201", "Please enter an integer between 3 and 200."},
        {Object, "ObjectCurveSteps", "4.5", "Please enter an integer."},
        {Pov, "ProportionalFactor", "501", "Please enter an integer between 1 and 500."},
        {Pov, "PovExtrusionHeight", "high", "Please enter a number."},
        {Pov, "ObjectName", "2vase",
         "   The object name must be a POV-Ray identifier:\nASCII "
         "letters, digits and _, not beginning with a digit!"},
    };
    // A prism leaves the sweep height enabled, so that its box can take the focus.
    session.Doc().povOptions.primitive = PovPrimitive::Prism;
    // Taken after the primitive was set, as the primitive is among the compared values; an earlier
    // snapshot would differ in every case.
    const SheetValues before = Owned(session);
    bool byOk = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Starting from false, the first case leaves by OK, the second by a tab, and so on: the
        // nine cases make five tries by OK and four by a tab.
        byOk = !byOk; // every other case leaves by OK, the others by another tab
        // The prompts add up over the whole session, so they are emptied for each case to let the
        // count of one below mean this case's message.
        session.prompt.shown.clear();
        RunSheet([&](CSettingSheet* sheet) {
            sheet->Tabs()->setCurrentWidget(sheet->Page(c.page));
            SpinEdit* box = sheet->Page(c.page)->Box(c.box);
            box->SetText(c.text);
            // Both ways out have to run the page's check. The tab way picks the next page and
            // wraps round, so that the last page goes to the first and the index always names
            // another page.
            if (byOk)
                sheet->accept();
            else
                sheet->Tabs()->setCurrentIndex((sheet->Tabs()->currentIndex() + 1) %
                                               kSheetPageCount);
            EXPECT_TRUE(sheet->isVisible());
            // The tab change was refused or undone: the page with the bad value is still the
            // current one, and its box has the focus, ready for correction.
            EXPECT_EQ(sheet->Tabs()->currentWidget(), sheet->Page(c.page));
            EXPECT_EQ(sheet->focusWidget(), box);
            ASSERT_EQ(session.prompt.shown.size(), 1u);
            EXPECT_EQ(session.prompt.shown[0].text, c.message);
            EXPECT_EQ(session.prompt.shown[0].icon, PromptIcon::Exclamation);
            // The bad value is still in the box, so OK would be refused again; Cancel is the way
            // to close the sheet and let RunSheet return.
            sheet->reject();
        });
        EXPECT_TRUE(Same(Owned(session), before));
    }
}

TEST_F(SettingSheet, CancelAfterChangingEveryPageLeavesEveryOwnerUntouched) {
    const SheetValues before = Owned(session);
    const int polygons = session.Frame()->StatusTexts()[1].size();
    RunSheet([](CSettingSheet* sheet) {
        // Loads all the pages first and ends on the editor page, which is why GridSize can be set
        // next without choosing a tab.
        VisitEveryPage(sheet);
        sheet->Page(SheetPage::Editor)->Box("GridSize")->SetText("50");
        Find<QCheckBox>(sheet, "DrawPolygon")->toggle();
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Object));
        sheet->Page(SheetPage::Object)->Box("Sections")->SetText("12");
        Find<QCheckBox>(sheet, "SmoothShading")->toggle();
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Environment));
        Find<QRadioButton>(sheet, "FrontLight7")->setChecked(true);
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Pov));
        Find<QCheckBox>(sheet, "Sturm")->toggle();
        sheet->Page(SheetPage::Pov)->Box("ObjectName")->SetText("changed");
        sheet->reject();
    });
    EXPECT_TRUE(Same(Owned(session), before));
    EXPECT_EQ(session.Frame()->StatusTexts()[1].size(), polygons);
}

// Works from a table: each row names a control, how to change it and how to see the change in its
// owner. All rows are set in one run of the sheet and checked after OK, so a value that lands in
// the wrong owner or is overwritten by another row shows up under its control's name.
TEST_F(SettingSheet, OkGivesEveryControlsValueToItsOwner) {
    CMainFrame* frame = session.Frame();
    CVorlanEditorDoc& doc = session.Doc();
    // These are functions rather than stored values because the rows are checked after the sheet
    // has closed; settings read here would be the old ones.
    const auto editor = [frame] { return frame->Editor()->Settings(); };
    const auto preview = [frame] { return frame->PreviewPane()->Settings(); };
    using enum SheetPage;
    struct Row {
        SheetPage page;
        const char* control;
        std::function<void(CSettingSheet*, const char*)> set;
        std::function<bool()> applied;
    };
    // Makes a setter for a row: the outer call fixes the value, and the inner function gets the
    // sheet and the control's name when the row is carried out. The pointer it keeps is to a
    // string literal, which lives as long as the program.
    const auto text = [](const char* value) {
        return [value](CSettingSheet* sheet, const char* name) {
            Find<SpinEdit>(sheet, name)->SetText(value);
        };
    };
    // A click flips a check box but only ever selects a radio button, so the rows rely on the
    // starting state: DrawPolygon must begin ticked to end as 0, and Open unticked to end as true.
    // Qt ignores click() on a disabled button.
    const auto tick = [](CSettingSheet* sheet, const char* name) {
        Find<QAbstractButton>(sheet, name)->click();
    };
    const auto colour = [](std::uint32_t value) {
        return [value](CSettingSheet* sheet, const char* name) {
            Find<ColourSwatch>(sheet, name)->SetColour(value);
        };
    };
    // The starting state of smooth shading is not assumed; its row asks only that the state after
    // OK differs from this one.
    const bool smoothBefore = frame->PreviewPane()->SmoothShading() != 0;
    // Like settings get unlike values, so that a mix-up between owners is seen: the curve steps
    // are 20 for the editor and 9 for the solid, the heights 2.5 and 12.5. Both heights are exact
    // in binary, so comparing the floats with == is sound.
    const Row rows[] = {
        {Editor, "PenColor", colour(0x0000FF), [&] { return editor().penColour == 0x0000FF; }},
        {Editor, "GridColor", colour(0x00FF00), [&] { return editor().gridColour == 0x00FF00; }},
        {Editor, "BackgroundColor", colour(0x101010),
         [&] { return editor().backgroundColour == 0x101010; }},
        {Editor, "PenSize", text("7"), [&] { return editor().penSize == 7; }},
        {Editor, "GridSize", text("25"), [&] { return editor().gridSize == 25; }},
        {Editor, "EditorCurveSteps", text("20"), [&] { return doc.curveSettings.steps == 20; }},
        {Editor, "UndoLevels", text("12"), [&] { return doc.Levels() == 12; }},
        {Editor, "DrawPolygon", tick, [&] { return editor().drawPolygon == 0; }},
        {Editor, "DragPreview", tick, [&] { return editor().dragPreview == 0; }},
        {Object, "ObjectCurveSteps", text("9"), [&] { return doc.solidSettings.steps == 9; }},
        {Object, "ObjectColor", colour(0x123456), [&] { return preview().object == 0x123456; }},
        {Object, "Sections", text("12"), [&] { return doc.solidSettings.sections == 12; }},
        {Object, "ObjectExtrusionHeight", text("2.5"),
         [&] { return doc.solidSettings.extrusionHeight == 2.5f; }},
        {Object, "SmoothShading", tick,
         [&] { return (frame->PreviewPane()->SmoothShading() != 0) != smoothBefore; }},
        {Environment, "FrontLightColor", colour(0x0000AA),
         [&] { return preview().frontLight == 0x0000AA; }},
        {Environment, "BackLightColor", colour(0x00AA00),
         [&] { return preview().backLight == 0x00AA00; }},
        {Environment, "GridPlaneColor", colour(0xAA0000),
         [&] { return preview().grid == 0xAA0000; }},
        {Environment, "PreviewBackgroundColor", colour(0x202020),
         [&] { return preview().background == 0x202020; }},
        {Environment, "FrontLight6", tick, [&] { return preview().frontLightPosition == 6; }},
        {Environment, "BackLight0", tick, [&] { return preview().backLightPosition == 0; }},
        {Pov, "ObjectName", text("bowl"), [&] { return doc.povOptions.objectName == "bowl"; }},
        {Pov, "ConicalSweep", tick, [&] { return doc.povOptions.conicSweep; }},
        {Pov, "Open", tick, [&] { return doc.povOptions.open; }},
        {Pov, "Sturm", tick, [&] { return doc.povOptions.sturm; }},
        {Pov, "Scene", tick, [&] { return doc.povOptions.scene; }},
        {Pov, "PovExtrusionHeight", text("12.5"),
         [&] { return doc.povOptions.sweepHeight == 12.5f; }},
        {Pov, "ProportionalFactor", text("250"),
         [&] { return doc.povOptions.proportionalFactor == 250; }},
        {Pov, "Normalize", tick, [&] { return doc.povOptions.mapping == PovMapping::Normalize; }},
    };
    RunSheet([&](CSettingSheet* sheet) {
        VisitEveryPage(sheet);
        // The enabling rules would keep the sweep options from the user with a lathe.
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Pov));
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so it is emitted by hand to run the enabling rules. Index 1 is the prism,
        // which enables all the sweep options that the rows then click.
        auto* primitive = Find<QComboBox>(sheet, "PrimitiveType");
        primitive->setCurrentIndex(1);
        emit primitive->activated(1);
        for (const Row& row : rows) {
            // Changing to another page is also a check of the page being left, so each row's value
            // has to be valid; a refused one would leave a prompt, and none is expected below.
            sheet->Tabs()->setCurrentWidget(sheet->Page(row.page));
            row.set(sheet, row.control);
        }
        sheet->accept();
        EXPECT_FALSE(sheet->isVisible());
    });
    EXPECT_TRUE(session.prompt.shown.empty());
    EXPECT_EQ(doc.povOptions.primitive, PovPrimitive::Prism);
    for (const Row& row : rows)
        EXPECT_TRUE(row.applied()) << row.control;
    // The status bar shows the editor's curve steps, 20, and not the 9 given to the solid.
    EXPECT_EQ(session.Frame()->StatusTexts()[3], "Steps: 20");
}

TEST_F(SettingSheet, TheSmoothShadingToggleRunsOnlyWhenTheTickChanged) {
    CGLView* preview = session.Frame()->PreviewPane();
    const int before = preview->SmoothShading();
    // OK without a change must not act on the shading. Running the toggle on every OK would
    // already flip it here.
    RunSheet([](CSettingSheet* sheet) { sheet->accept(); });
    EXPECT_EQ(preview->SmoothShading(), before);
    RunSheet([](CSettingSheet* sheet) {
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Object));
        Find<QCheckBox>(sheet, "SmoothShading")->toggle();
        sheet->accept();
    });
    // The state is 0 or 1, so 1 - before is the other one: 0 becomes 1 and 1 becomes 0.
    EXPECT_EQ(preview->SmoothShading(), 1 - before);
}

TEST_F(SettingSheet, ThePrimitiveAndTheMappingEnableThePovControls) {
    // Set in the document before the sheet opens, so that the page has to derive the disabled
    // factor from the loaded values and not from a click.
    session.Doc().povOptions.mapping = PovMapping::Normalize;
    RunSheet([](CSettingSheet* sheet) {
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Pov));
        auto* normalize = Find<QRadioButton>(sheet, "Normalize");
        SpinEdit* factor = sheet->Page(SheetPage::Pov)->Box("ProportionalFactor");
        EXPECT_TRUE(normalize->isChecked());
        EXPECT_FALSE(factor->isEnabled());
        Find<QRadioButton>(sheet, "Proportional")->click();
        EXPECT_TRUE(factor->isEnabled());

        auto* primitive = Find<QComboBox>(sheet, "PrimitiveType");
        // Reads the four controls afresh on each call, in the order sweep height, Sturm, Open,
        // conical sweep; the expected lists below follow that order.
        const auto enabled = [sheet] {
            return std::vector<bool>{
                sheet->Page(SheetPage::Pov)->Box("PovExtrusionHeight")->isEnabled(),
                Find<QCheckBox>(sheet, "Sturm")->isEnabled(),
                Find<QCheckBox>(sheet, "Open")->isEnabled(),
                Find<QCheckBox>(sheet, "ConicalSweep")->isEnabled()};
        };
        EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false})) << "LATHE";
        primitive->setFocus();
        // A key press counts as the user's choice, so the combo box emits activated() by itself.
        // Each press moves one entry down: from lathe to prism, then to SOR, which keeps Sturm and
        // Open but loses the height and the conical sweep.
        QTest::keyClick(primitive, Qt::Key_Down);
        EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true})) << "PRISM";
        QTest::keyClick(primitive, Qt::Key_Down);
        EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, false})) << "SOR";
        sheet->accept();
    });
    // The last choices made in the sheet are the ones OK hands over, including the primitive
    // chosen by key.
    EXPECT_EQ(session.Doc().povOptions.mapping, PovMapping::Proportional);
    EXPECT_EQ(session.Doc().povOptions.primitive, PovPrimitive::Sor);
}

TEST_F(SettingSheet, AReleaseOverASwatchOpensTheColourDialogWithItsColour) {
    RunSheet([](CSettingSheet* sheet) {
        auto* swatch = Find<ColourSwatch>(sheet, "PenColor");
        const std::uint32_t before = swatch->Colour();
        // Arranged inside the sheet's own answer, because the colour dialog opens on top of the
        // sheet, from the click below, and has to be answered before that click can return.
        WhenModal<QColorDialog>([before](QColorDialog* dialog) {
            EXPECT_EQ(dialog->currentColor(), ColourFromReference(before));
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        });
        QWidget* page = sheet->Page(SheetPage::Editor);
        // The click is sent to the page, not to the swatch. geometry() is in the coordinates of
        // the swatch's parent, so its centre is the right spot as long as the swatch lies directly
        // on the page.
        QTest::mouseClick(page, Qt::LeftButton, {}, swatch->geometry().center());
        // Red is in the lowest byte: 10, 20 and 30 are 0x0A, 0x14 and 0x1E, which gives 0x1E140A
        // with blue in front.
        EXPECT_EQ(swatch->Colour(), 0x1E140Au);
        // Outside every swatch nothing opens.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, page->height() - 2));
        sheet->accept();
    });
    // The dialog changed only the swatch; the editor's pen has the colour after the sheet's OK.
    EXPECT_EQ(session.Frame()->Editor()->Settings().penColour, 0x1E140Au);
}

} // namespace
