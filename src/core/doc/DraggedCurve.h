// A drag of the tools that will change the curve at its release, asked what the curve would
// then be. The document hands it to whoever shows the curve ahead of the release; nothing of
// it reaches the document, its modified flag or its history before the release commits it.
#pragma once

#include "core/model/Curve.h"

class DraggedCurve {
public:
    virtual ~DraggedCurve() = default;
    // Fills `curve` (its storage reused) with the curve a release at the last mouse point makes.
    virtual void CurveAtRelease(Curve& curve) const = 0;
};
