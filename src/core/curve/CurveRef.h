// A read-only look at the document's live node chain: where it starts and ends, how many
// nodes it has and whether it is closed. The tools' drag window reads the nodes around the
// one being dragged through it; everything else reads the curve as a value (model/Curve.h).
#pragma once

#include "core/model/Node.h"

struct CurveRef {
    const CNode* first = nullptr;
    const CNode* last = nullptr;
    int count = 0;
    bool closed = false;
};
