// Puts a long closed curve into a document in one step, as the benchmarks' inputs.
#pragma once

#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Curve.h"

// `pointAt(i)` gives point i of `count`.
template <typename PointAt>
void LoadClosedCurve(CVorlanEditorDoc& doc, int count, PointAt pointAt) {
    Curve curve{{}, true};
    curve.points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        curve.points.push_back(pointAt(i));
    doc.ReplaceCurve(curve);
}
