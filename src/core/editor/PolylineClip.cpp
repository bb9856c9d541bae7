/*
 * Cuts a polyline to a box one segment at a time. WithinBox narrows a segment to the range of
 * parameters, within 0 to 1, that lies inside, and ClipPolyline joins neighbouring pieces into one
 * run until the line leaves the box.
 */
#include "core/editor/PolylineClip.h"

#include <optional>

namespace {

struct Span {
    double from = 0;
    double to = 1;
};

// Liang and Barsky: the part of the segment from a to b within the box, as parameters along
// it, or nothing when it misses.
std::optional<Span> WithinBox(ScreenSample a, ScreenSample b, const ScreenBox& box) {
    Span span;
    const auto limit = [&span](double towards, double room) {
        // A segment parallel to this edge lies wholly on one side of it, and there is no crossing
        // to divide for.
        if (towards == 0)
            return room >= 0;
        const double t = room / towards;
        if (towards < 0) {
            if (t > span.to)
                return false;
            if (t > span.from)
                span.from = t;
        } else {
            if (t < span.from)
                return false;
            if (t < span.to)
                span.to = t;
        }
        return true;
    };
    const double dx = b.x - a.x, dy = b.y - a.y;
    // From x = -10 to 10 in a box from 0 to 5, the left edge gives from = -10 / -20 = 0.5 and the
    // right one to = 15 / 20 = 0.75.
    if (limit(-dx, a.x - box.left) && limit(dx, box.right - a.x) && limit(-dy, a.y - box.top) &&
        limit(dy, box.bottom - a.y))
        return span;
    return std::nullopt;
}

ScreenSample Along(ScreenSample a, ScreenSample b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

std::vector<std::vector<ScreenSample>> ClipPolyline(std::span<const ScreenSample> points,
                                                    const ScreenBox& box) {
    std::vector<std::vector<ScreenSample>> runs;
    std::vector<ScreenSample> run;
    const auto endRun = [&] {
        if (run.size() >= 2)
            runs.push_back(std::move(run));
        // A moved-from vector has no promised content, so it is emptied before the next run.
        run.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ScreenSample a = points[i - 1], b = points[i];
        const std::optional<Span> span = WithinBox(a, b, box);
        if (!span) {
            endRun();
            continue;
        }
        // When the run goes on, a is already its last point and must not be added twice.
        if (run.empty() || span->from > 0) {
            endRun();
            run.push_back(span->from > 0 ? Along(a, b, span->from) : a);
        }
        run.push_back(span->to < 1 ? Along(a, b, span->to) : b);
        if (span->to < 1)
            endRun();
    }
    endRun();
    return runs;
}
