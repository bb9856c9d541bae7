// The settings sheet's rules without a window: copying the owners' values in and back, the
// boxes' checks with their messages, the spins' stepping and the POV page's enabling rules.
#include "core/sheet/SheetRules.h"

#include "DocFixture.h"
#include "core/editor/EditorSettings.h"
#include "core/preview/PreviewSettings.h"

#include <gtest/gtest.h>

namespace {

// Holds what the sheet reads from and writes to. The order matters: members are built from top to
// bottom, and the document and the editor settings need the profile, the document the prompt as
// well.
struct Owners {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    EditorSettings editor = EditorSettings::Read(profile);
    PreviewSettings preview;
};

// Finds a box's rule by its control name. A name that is not there fails the test but still has to
// return a reference, so the first Editor rule stands in for it.
const BoxRule<SheetValues>& Box(SheetPage page, std::string_view control) {
    for (const auto& rule : SheetBoxes(page))
        if (rule.control == control)
            return rule;
    ADD_FAILURE() << "no box " << control;
    return SheetBoxes(SheetPage::Editor).front();
}

TEST(SheetValues, CopyBackGivesEveryOwnerFieldTheValueOfItsControl) {
    Owners o;
    // The last argument tells whether smooth shading is on at present; here it is off.
    SheetValues v = CopyIn(o.doc, o.editor, o.preview, false);
    // The values are given in the order of the fields and differ wherever the type allows it, so
    // that two fields swapped in CopyBack would show up below.
    v.editor = {0x010203, 0x040506, 0x070809, 7, false, 33, 4, 250, false};
    v.object = {0x0A0B0C, 12, 48, 2.5f, true, true};
    v.environment = {0x111111, 0x222222, 0x333333, 0x444444, 6, 1, 1, true};
    v.pov = {true, "bowl", true, 42.5f, true, true, 17, 0, 2};
    const CopyBackResult result = CopyBack(v, o.doc, o.editor, o.preview, false);

    // The sheet wants smooth shading and it was passed in as off, so CopyBack asks the caller to
    // toggle it instead of storing it with an owner.
    EXPECT_TRUE(result.toggleSmoothShading);
    EXPECT_EQ(o.editor.penColour, 0x010203u);
    EXPECT_EQ(o.editor.gridColour, 0x040506u);
    EXPECT_EQ(o.editor.backgroundColour, 0x070809u);
    // There are two step counts: the Editor page's 7 goes to the curve settings and the Object
    // page's 12 to the solid settings. Mixing them up is easy, hence the different numbers.
    EXPECT_EQ(o.doc.curveSettings.steps, 7);
    EXPECT_EQ(o.editor.drawPolygon, 0);
    EXPECT_EQ(o.editor.dragPreview, 0);
    EXPECT_EQ(o.editor.gridSize, 33);
    EXPECT_EQ(o.editor.penSize, 4);
    // The undo depth of 250 comes from the Editor page but belongs to the document, not to the
    // editor settings.
    EXPECT_EQ(o.doc.Levels(), 250);
    EXPECT_EQ(o.preview.object, 0x0A0B0Cu);
    EXPECT_EQ(o.doc.solidSettings.steps, 12);
    EXPECT_EQ(o.doc.solidSettings.sections, 48);
    EXPECT_EQ(o.doc.solidSettings.extrusionHeight, 2.5f);
    EXPECT_EQ(o.preview.culling, 1);
    EXPECT_EQ(o.preview.background, 0x111111u);
    EXPECT_EQ(o.preview.grid, 0x222222u);
    EXPECT_EQ(o.preview.backLight, 0x333333u);
    EXPECT_EQ(o.preview.frontLight, 0x444444u);
    EXPECT_EQ(o.preview.backLightPosition, 6);
    EXPECT_EQ(o.preview.frontLightPosition, 1);
    // The sheet keeps choices as button indexes and the owners keep enumerators: start view 1 is
    // Side, and further down mapping 0 is Proportional and primitive 2 is Sor.
    EXPECT_EQ(o.preview.startView, StartView::Side);
    EXPECT_TRUE(o.preview.turntableDrag);
    EXPECT_TRUE(o.doc.povOptions.open);
    EXPECT_EQ(o.doc.povOptions.objectName, "bowl");
    EXPECT_TRUE(o.doc.povOptions.conicSweep);
    EXPECT_EQ(o.doc.povOptions.sweepHeight, 42.5f);
    EXPECT_TRUE(o.doc.povOptions.sturm);
    EXPECT_TRUE(o.doc.povOptions.scene);
    EXPECT_EQ(o.doc.povOptions.proportionalFactor, 17);
    EXPECT_EQ(o.doc.povOptions.mapping, PovMapping::Proportional);
    EXPECT_EQ(o.doc.povOptions.primitive, PovPrimitive::Sor);

    // What went back comes in again unchanged.
    const SheetValues again = CopyIn(o.doc, o.editor, o.preview, true);
    EXPECT_EQ(again.pov.objectName, "bowl");
    EXPECT_EQ(again.environment.backLightPosition, 6);
    EXPECT_EQ(again.environment.startView, 1);
    EXPECT_TRUE(again.environment.turntableDrag);
    EXPECT_TRUE(again.object.smooth);
    // Smooth shading is now on both in the sheet and in the preview, so there is nothing to
    // toggle.
    EXPECT_FALSE(CopyBack(again, o.doc, o.editor, o.preview, true).toggleSmoothShading);
}

TEST(SheetValues, TheMappingButtonsAreProportionalThenNormalize) {
    // The indexes are checked in both directions, because CopyIn and CopyBack have to agree on
    // which button stands for which mapping.
    EXPECT_EQ(MappingIndex(PovMapping::Proportional), 0);
    EXPECT_EQ(MappingIndex(PovMapping::Normalize), 1);
    EXPECT_EQ(PovMappingFor(0), PovMapping::Proportional);
    EXPECT_EQ(PovMappingFor(1), PovMapping::Normalize);
    // No button ticked reads as Normalize, the mapping of a fresh document.
    EXPECT_EQ(PovMappingFor(-1), PovMapping::Normalize);
}

TEST(SheetRules, EachPageRefusesItsBadValuesWithTheFrameworksMessages) {
    struct Case {
        SheetPage page;
        std::string_view box;
        std::string_view text;
        std::string message;
    };
    // One character more than the 255 allowed.
    const std::string longName(256, 'a');
    // There are two kinds of message. Text that is no number of the right kind, such as 2.5 in an
    // integer box, 1,5 or inf, is told what kind is wanted. A number outside the range is told the
    // limits, which themselves are allowed. So 0 steps is a range error and an empty box is not.
    const Case cases[] = {
        {SheetPage::Editor, "GridSize", "2", "Please enter an integer between 3 and 500."},
        {SheetPage::Editor, "GridSize", "501", "Please enter an integer between 3 and 500."},
        {SheetPage::Editor, "PenSize", "11", "Please enter an integer between 1 and 10."},
        {SheetPage::Editor, "PenSize", "2.5", "Please enter an integer."},
        {SheetPage::Editor, "EditorCurveSteps", "", "Please enter an integer."},
        {SheetPage::Editor, "EditorCurveSteps", "0", "Please enter an integer between 1 and 20."},
        {SheetPage::Editor, "UndoLevels", "0", "Please enter an integer between 1 and 1000."},
        {SheetPage::Editor, "UndoLevels", "1001", "Please enter an integer between 1 and 1000."},
        {SheetPage::Editor, "UndoLevels", "-4", "Please enter an integer between 1 and 1000."},
        {SheetPage::Editor, "UndoLevels", "4.5", "Please enter an integer."},
        {SheetPage::Object, "ObjectCurveSteps", "41", "Please enter an integer between 1 and 40."},
        {SheetPage::Object, "Sections", "2", "Please enter an integer between 3 and 200."},
        {SheetPage::Object, "Sections", "many", "Please enter an integer."},
        {SheetPage::Object, "ObjectExtrusionHeight", "0",
         "Please enter a number between 0.001 and 20."},
        {SheetPage::Object, "ObjectExtrusionHeight", "20.5",
         "Please enter a number between 0.001 and 20."},
        {SheetPage::Object, "ObjectExtrusionHeight", "1,5", "Please enter a number."},
        {SheetPage::Object, "ObjectExtrusionHeight", "inf", "Please enter a number."},
        {SheetPage::Pov, "PovExtrusionHeight", "5000.5",
         "Please enter a number between 0.001 and 5000."},
        {SheetPage::Pov, "ProportionalFactor", "501", "Please enter an integer between 1 and 500."},
        {SheetPage::Pov, "ObjectName", longName, "Please enter no more than 255 characters."},
    };
    for (const Case& c : cases) {
        SheetValues values;
        const SheetValues before = values;
        const auto problem = TakeBoxText(Box(c.page, c.box), c.text, values);
        // The problem is read in the next line, so a box that took the bad text must end the test
        // here.
        ASSERT_TRUE(problem) << c.box << " took " << c.text;
        EXPECT_EQ(*problem, c.message) << c.box << " " << c.text;
        // A refused text must leave the values as they were, or a page that could not be left
        // would already have changed something.
        EXPECT_EQ(values.editor.gridSize, before.editor.gridSize);
        EXPECT_EQ(values.pov.objectName, before.pov.objectName);
    }
}

TEST(SheetRules, GoodTextIsTakenAndShownAgainAsThePageShowsIt) {
    struct Case {
        SheetPage page;
        std::string_view box;
        std::string_view typed;
        std::string shown;
    };
    // Blanks around a number and a leading plus are accepted but not shown again. Numbers are
    // shown with six significant digits, so 1.23456789 comes back as 1.23457, and 5e3 as 5000.
    // Several entries are the exact limits, such as 3 for the grid and 20 for the height, which
    // shows that the limits belong to the range.
    const Case cases[] = {
        {SheetPage::Editor, "GridSize", " 3 ", "3"},
        {SheetPage::Editor, "PenSize", "+10", "10"},
        {SheetPage::Editor, "UndoLevels", "1", "1"},
        {SheetPage::Editor, "UndoLevels", " 1000", "1000"},
        {SheetPage::Object, "ObjectExtrusionHeight", "0.001", "0.001"},
        {SheetPage::Object, "ObjectExtrusionHeight", "20", "20"},
        {SheetPage::Object, "ObjectExtrusionHeight", "1.23456789", "1.23457"},
        {SheetPage::Pov, "PovExtrusionHeight", "5e3", "5000"},
        {SheetPage::Pov, "ProportionalFactor", "500", "500"},
        {SheetPage::Pov, "ObjectName", "vase_2", "vase_2"},
    };
    for (const Case& c : cases) {
        SheetValues values;
        const auto& rule = Box(c.page, c.box);
        EXPECT_EQ(TakeBoxText(rule, c.typed, values), std::nullopt) << c.box << " " << c.typed;
        EXPECT_EQ(BoxText(rule, values), c.shown) << c.box;
    }
}

TEST(SheetRules, TheObjectNameMustBeAPovRayIdentifier) {
    SheetValues values;
    const auto& rule = Box(SheetPage::Pov, "ObjectName");
    // One name is empty, one starts with a digit, one has a blank in it, and sphere is a keyword
    // of the POV-Ray language, so it cannot name an object.
    for (std::string_view bad : {"", "2vase", "my vase", "sphere"})
        EXPECT_TRUE(TakeBoxText(rule, bad, values)) << bad;
    // The name is empty from the start, so none of the four refused texts has been stored, not
    // even in part.
    EXPECT_TRUE(values.pov.objectName.empty());
}

TEST(SheetRules, ThePagesCheckTheirBoxesInTheirOrder) {
    // Collects the control names in the order of the rules. The comparisons below are on lists, so
    // a box that is missing, added or moved fails the test.
    const auto names = [](SheetPage page) {
        std::vector<std::string_view> result;
        for (const auto& rule : SheetBoxes(page))
            result.push_back(rule.control);
        return result;
    };
    using V = std::vector<std::string_view>;
    EXPECT_EQ(names(SheetPage::Editor),
              (V{"EditorCurveSteps", "GridSize", "PenSize", "UndoLevels"}));
    EXPECT_EQ(names(SheetPage::Object),
              (V{"ObjectCurveSteps", "Sections", "ObjectExtrusionHeight"}));
    // The Environment page has no text to check, and its empty list must be allowed.
    EXPECT_TRUE(names(SheetPage::Environment).empty());
    EXPECT_EQ(names(SheetPage::Pov), (V{"ObjectName", "PovExtrusionHeight", "ProportionalFactor"}));
}

TEST(SheetRules, VrmlBoxesAcceptTheDialogsRangesAndSpinWider) {
    struct Case {
        std::string_view box;
        std::string_view text;
        std::optional<std::string> message;
    };
    // The limits are accepted, as 500 sections, a transparency of 0 and a hole radius of 1000
    // show; an empty message stands for text that was taken.
    const Case cases[] = {
        {"VrmlSections", "2", "Please enter an integer between 3 and 500."},
        {"VrmlSections", "500", std::nullopt},
        {"VrmlSteps", "0", "Please enter an integer between 1 and 50."},
        {"Shininess", "1.5", "Please enter a number between 0 and 1."},
        {"Transparency", "0", std::nullopt},
        {"SmoothingAngle", "91", "Please enter an integer between 0 and 90."},
        {"HoleRadius", "1001", "Please enter an integer between 0 and 1000."},
        {"HoleRadius", "1000", std::nullopt},
    };
    for (const Case& c : cases) {
        const BoxRule<VrmlOptions>* rule = nullptr;
        for (const auto& r : VrmlBoxes())
            if (r.control == c.box)
                rule = &r;
        // A misspelt box name stops the test before the pointer is used.
        ASSERT_NE(rule, nullptr) << c.box;
        VrmlOptions options;
        EXPECT_EQ(TakeBoxText(*rule, c.text, options), c.message) << c.box << " " << c.text;
    }
    // The result is empty both for an unknown box and for a box without a spin, so the callers
    // below use names that the list holds.
    const auto spinOf = [](std::string_view box) {
        for (const auto& r : VrmlBoxes())
            if (r.control == box)
                return r.Spin();
        return std::optional<SpinRange>();
    };
    // The spin goes down to 0 although the box accepts nothing below 3, and the hole radius spins
    // up to 10000 although 1000 is the most allowed. A spun value can thus still be refused when
    // the text is checked.
    EXPECT_EQ(spinOf("VrmlSections")->min, 0);
    EXPECT_EQ(spinOf("HoleRadius")->max, 10000);
    EXPECT_TRUE(spinOf("SmoothingAngle")->wraps);
    EXPECT_FALSE(spinOf("Shininess"));
}

// A range lists its lowest and highest position, then whether it wraps and whether it speeds up
// while the button is held.
TEST(SpinSteps, SpinsStopOrWrapAtTheirEndsAndTheFactorAccelerates) {
    struct Case {
        SpinRange range;
        int position;
        int steps;
        bool held;
        int expected;
    };
    // Without wrapping, a step at an end stays there; with it, 90 goes on to 0 and 0 back to 90.
    // Held at 10, the accelerating spin moves by 5 to 15. From 998 the same move would pass the
    // end, so it stops at 1000.
    const Case cases[] = {
        {{1, 10}, 10, 1, false, 10},
        {{1, 10}, 1, -1, false, 1},
        {{0, 90, true}, 90, 1, false, 0},
        {{0, 90, true}, 0, -1, false, 90},
        {{1, 1000, false, true}, 1, 1, false, 2},
        {{1, 1000, false, true}, 10, 1, true, 15},
        {{1, 1000, false, true}, 998, 1, true, 1000},
        {{3, 200}, 24, 1, true, 25}, // only an accelerating spin speeds up
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinStepped(c.position, c.steps, c.held, c.range), c.expected)
            << c.position << " " << c.steps;
}

TEST(SpinSteps, ASpinStartsFromTheWholePartOfItsBoxOrItsLastPosition) {
    // The box may hold text that is no position. A fraction is cut and not rounded, so 12.9 starts
    // at 12; 99 is brought back to the end at 20; and abc falls back on the last position, 7.
    const SpinRange range{0, 20};
    EXPECT_EQ(SpinStart("0.5", 7, range), 0);
    EXPECT_EQ(SpinStart("12.9", 7, range), 12);
    EXPECT_EQ(SpinStart("99", 7, range), 20);
    EXPECT_EQ(SpinStart("abc", 7, range), 7);
}

TEST(PovRules, ThePrimitiveDecidesWhichControlsAreEnabled) {
    EXPECT_EQ(PrimitiveEnabling(0), (PovEnabling{false, true, false, false}));
    EXPECT_EQ(PrimitiveEnabling(1), (PovEnabling{true, true, true, true}));
    EXPECT_EQ(PrimitiveEnabling(2), (PovEnabling{false, true, true, false}));
    // With no primitive button ticked there is no set of enabled controls to apply, which is
    // different from a set that disables them all.
    EXPECT_EQ(PrimitiveEnabling(-1), std::nullopt);
    EXPECT_TRUE(FactorEnabled(0));
    EXPECT_FALSE(FactorEnabled(1));
}

} // namespace
