// A read-only look at a node chain as a curve: where it starts and ends, how many nodes it
// has and whether it is closed. Curve evaluation works on this rather than on the document,
// so a consumer may treat a closed chain as open.
#pragma once

#include "core/model/Node.h"

struct CurveRef {
    const CNode* first = nullptr;
    const CNode* last = nullptr;
    int count = 0;
    bool closed = false;
};

enum class Direction { Forward, Reverse };
