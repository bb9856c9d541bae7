// The document's profile values: defaults, conversions, and range clamping.
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Checks how the document carries its options to and from a profile held in memory. The
// constructor reads the values and brings them into range, and the destructor writes them back. A
// test therefore stores its values before it makes a document, and reads what was written only
// after the document's scope has ended.
TEST(DocumentProfile, AFreshProfileGivesTheDefaultsAndIsWrittenBack) {
    // Declared before the document, so that it is still there when the document's destructor
    // writes to it.
    MemoryProfile profile;
    ScriptedPrompt prompt;
    {
        CVorlanEditorDoc doc(profile, prompt);
        EXPECT_EQ(doc.povOptions.mapping, PovMapping::Proportional);
        EXPECT_EQ(doc.povOptions.proportionalFactor, 1);
        EXPECT_EQ(doc.curveSettings.steps, 10);
        EXPECT_EQ(doc.solidSettings.steps, 5);
        EXPECT_EQ(doc.solidSettings.sections, 24);
        EXPECT_FLOAT_EQ(doc.solidSettings.extrusionHeight, 0.5f);
        EXPECT_EQ(doc.povOptions.objectName, "untitled");
        EXPECT_EQ(doc.povOptions.primitive, PovPrimitive::Lathe);
        EXPECT_FLOAT_EQ(doc.povOptions.sweepHeight, 1.0f);
        // PovOptions{} never sees a profile, so its own defaults have to be kept equal to the
        // profile's.
        EXPECT_EQ(PovOptions{}.mapping, doc.povOptions.mapping) << "options never read agree";
        EXPECT_EQ(PovOptions{}.proportionalFactor, doc.povOptions.proportionalFactor);
        EXPECT_EQ(doc.Levels(), 4);
        doc.solidSettings.sections = 12;
        doc.SetLevels(25);
    }
    EXPECT_EQ(profile.Stored("Settings", "PropMapping"), "1");
    EXPECT_EQ(profile.Stored("Settings", "Sections"), "12");
    EXPECT_EQ(profile.Stored("Settings", "ExtrusionHeight"), "50000");
    EXPECT_EQ(profile.Stored("Settings", "UndoLevels"), "25");
    EXPECT_EQ(CVorlanEditorDoc(profile, prompt).Levels(), 25);
}

TEST(DocumentProfile, ExtrusionHeightConversions) {
    struct Case {
        int stored;
        float read;
    };
    // The profile holds the height in hundred-thousandths. Zero and negative numbers read as 1.0,
    // not as the lower limit; positive ones are divided and held between 0.001 and 20, so 99 would
    // be 0.00099 and becomes 0.001.
    for (const Case c :
         {Case{50000, 0.5f}, Case{0, 1.0f}, Case{-7, 1.0f}, Case{100, 0.001f}, Case{2000000, 20.0f},
          Case{1, 0.001f}, Case{99, 0.001f}, Case{2000001, 20.0f}, Case{INT_MAX, 20.0f}}) {
        MemoryProfile profile;
        ScriptedPrompt prompt;
        profile.WriteInt("Settings", "ExtrusionHeight", c.stored);
        CVorlanEditorDoc doc(profile, prompt);
        EXPECT_FLOAT_EQ(doc.solidSettings.extrusionHeight, c.read) << c.stored;
    }
    struct WriteCase {
        float height;
        const char* stored;
    };
    // Writing multiplies by 100000 and cuts off the fraction: the float nearest 0.7 lies just
    // below it and ends as 69999. A result of zero or less is stored as 100000, which is 1.0;
    // 0.000001 is such a case, as its 0.1 is cut to 0.
    for (const WriteCase c :
         {WriteCase{0.7f, "69999"}, WriteCase{0.5f, "50000"}, WriteCase{0.0f, "100000"},
          WriteCase{-1.0f, "100000"}, WriteCase{0.000001f, "100000"}}) {
        MemoryProfile profile;
        ScriptedPrompt prompt;
        {
            CVorlanEditorDoc doc(profile, prompt);
            doc.solidSettings.extrusionHeight = c.height;
        }
        EXPECT_EQ(profile.Stored("Settings", "ExtrusionHeight"), c.stored) << c.height;
    }
}

TEST(DocumentProfile, ValuesOutsideTheAcceptedRangesAreBroughtIntoRange) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    profile.WriteInt("Settings", "EditorSteps", 0);
    profile.WriteInt("Settings", "PreviewSteps", 1000);
    profile.WriteInt("Settings", "Sections", -3);
    profile.WriteInt("Settings", "ProportionalFactor", 7);
    profile.WriteInt("Settings", "PropMapping", 0);
    profile.WriteInt("Settings", "UndoLevels", 0);
    CVorlanEditorDoc doc(profile, prompt);
    EXPECT_EQ(doc.Levels(), 1);
    EXPECT_EQ(doc.curveSettings.steps, 1);
    EXPECT_EQ(doc.solidSettings.steps, 40);
    EXPECT_EQ(doc.solidSettings.sections, 3);
    EXPECT_EQ(doc.povOptions.proportionalFactor, 7) << "values in range are read as they are";
    EXPECT_EQ(doc.povOptions.mapping, PovMapping::Normalize);
    // doc writes only when it is destroyed, so this value is still in the profile when the
    // temporary document reads it.
    profile.WriteInt("Settings", "UndoLevels", 1001);
    EXPECT_EQ(CVorlanEditorDoc(profile, prompt).Levels(), 1000);
}

} // namespace
