// A document over an in-memory profile and a scripted prompt, with a helper that lays down
// a whole curve at once.
#pragma once

#include "ScriptedPrompt.h"
#include "doc/VorlanEditorDoc.h"
#include "platform/MemoryProfile.h"

#include <vector>

struct DocumentFixture {
    DocumentFixture() { doc.OnNewDocument(); }

    void SetCurve(const std::vector<CPoint>& points, bool closed = false) {
        doc.OnNewDocument();
        for (const CPoint& point : points)
            doc.AddNode(point);
        if (closed)
            doc.ToggleOpenClose();
        doc.SetModifiedFlag(false);
    }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
};
