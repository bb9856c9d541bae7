/*
 * Starts a new document, adds one node and checks that the document counts one.
 */
#include "ScriptedPrompt.h"
#include "doc/VorlanEditorDoc.h"
#include "platform/MemoryProfile.h"

#include <gtest/gtest.h>
TEST(Smoke, Builds) {
    MemoryProfile p;
    ScriptedPrompt q;
    CVorlanEditorDoc d(p, q);
    d.OnNewDocument();
    d.AddNode({1, 2});
    EXPECT_EQ(d.NodeCount(), 1);
}
