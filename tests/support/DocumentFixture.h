// A document over an in-memory profile and a scripted prompt, with a helper that lays down
// a whole curve at once.
#pragma once

#include "DocFixture.h"
#include "core/model/Point.h"

#include <vector>

struct DocumentFixture {
    DocumentFixture() { doc.OnNewDocument(); }

    void SetCurve(const std::vector<CPoint>& points, bool closed = false) {
        doc.OnNewDocument();
        LayCurve(doc, points, closed);
        doc.SetModifiedFlag(false);
    }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
};
