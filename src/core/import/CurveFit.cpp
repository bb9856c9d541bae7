#include "core/import/CurveFit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace {

FitPoint Minus(const FitPoint& a, const FitPoint& b) {
    return {a.x - b.x, a.y - b.y};
}

double Distance(const FitPoint& a, const FitPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double SquaredDistance(const FitPoint& a, const FitPoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

double SquaredDistanceToSegment(const FitPoint& p, const FitPoint& a, const FitPoint& b) {
    const FitPoint ab = Minus(b, a);
    const double length = ab.x * ab.x + ab.y * ab.y;
    if (length == 0)
        return SquaredDistance(p, a);
    const double t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length, 0.0, 1.0);
    return SquaredDistance(p, {a.x + t * ab.x, a.y + t * ab.y});
}

// How far each of `points` lies from the polyline `line`, both running the same way along one
// curve: each point's nearest segment is sought onward from the last one's, within a window.
// A segment outside the window can only have been nearer, so no distance comes out less than
// the true one, and a fit that passes with them passes the exact test.
std::vector<double> DistancesAlong(const std::vector<FitPoint>& points,
                                   const std::vector<FitPoint>& line) {
    constexpr std::size_t kBehind = 8;
    constexpr std::size_t kAhead = 32;
    std::vector<double> distances;
    distances.reserve(points.size());
    if (line.size() == 1) {
        for (const FitPoint& point : points)
            distances.push_back(Distance(point, line[0]));
        return distances;
    }
    const std::size_t segments = line.size() - 1;
    std::size_t at = 0;
    for (const FitPoint& point : points) {
        const std::size_t first = at > kBehind ? at - kBehind : 0;
        const std::size_t last = std::min(segments, at + kAhead);
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t i = first; i < last; ++i) {
            const double distance = SquaredDistanceToSegment(point, line[i], line[i + 1]);
            if (distance < nearest) {
                nearest = distance;
                at = i;
            }
        }
        distances.push_back(std::sqrt(nearest));
    }
    return distances;
}

double FarthestAlong(const std::vector<FitPoint>& points, const std::vector<FitPoint>& line) {
    const std::vector<double> distances = DistancesAlong(points, line);
    return distances.empty() ? 0 : *std::max_element(distances.begin(), distances.end());
}

std::int32_t Rounded(double value) {
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::llround(std::clamp(value, -kLimit, kLimit)));
}

CurvePoint Node(const FitPoint& point) {
    return {Rounded(point.x), Rounded(point.y), 0};
}

// The fit's state: the samples' indices that are nodes, and each span's error.
class Fit {
public:
    Fit(const FitInput& input, double tolerance)
        : m_samples(input.samples), m_closed(input.closed), m_tolerance(tolerance) {
        const std::size_t count = m_samples.size();
        m_knots = input.breaks;
        if (!m_closed) {
            m_knots.push_back(0);
            m_knots.push_back(count - 1);
        } else if (m_knots.size() < 4) {
            for (std::size_t i = 0; i < 4; ++i)
                m_knots.push_back(i * count / 4);
        }
        std::sort(m_knots.begin(), m_knots.end());
        m_knots.erase(std::unique(m_knots.begin(), m_knots.end()), m_knots.end());
        m_errors.assign(SpanCount(), -1);
    }

    // Splits the span that strays most until none strays, or none can be split. The spans
    // wait in a heap by their error, each known by its first sample; an entry whose span has
    // been split or measured again since is passed over.
    Curve Run() {
        for (std::size_t span = 0; span < SpanCount(); ++span)
            m_dirty.push_back(span);
        for (;;) {
            MeasureDirty();
            if (m_heap.empty())
                break;
            std::pop_heap(m_heap.begin(), m_heap.end());
            const auto [error, first] = m_heap.back();
            m_heap.pop_back();
            const auto found = std::lower_bound(m_knots.begin(), m_knots.end(), first);
            const auto span = static_cast<std::size_t>(found - m_knots.begin());
            if (found == m_knots.end() || *found != first || span >= SpanCount() ||
                m_errors[span] != error)
                continue;
            if (error <= m_tolerance)
                break;
            if (!Split(span, false) && !SplitNeighbour(span))
                m_errors[span] = 0; // no sample left near: as close as the samples allow
        }
        return Result();
    }

private:
    std::size_t SpanCount() const { return m_closed ? m_knots.size() : m_knots.size() - 1; }
    std::size_t Count() const { return m_samples.size(); }

    void MeasureDirty() {
        std::sort(m_dirty.begin(), m_dirty.end());
        m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
        for (const std::size_t span : m_dirty) {
            m_errors[span] = SpanError(span);
            m_heap.emplace_back(m_errors[span], m_knots[span]);
            std::push_heap(m_heap.begin(), m_heap.end());
        }
        m_dirty.clear();
    }

    // How many samples a span holds past its first.
    std::size_t SpanLength(std::size_t span) const {
        const std::size_t first = m_knots[span];
        const std::size_t last = m_knots[(span + 1) % m_knots.size()];
        return last > first ? last - first : last + Count() - first;
    }

    // The samples of a span, first to last, across the start of a closed run.
    std::vector<FitPoint> SpanSamples(std::size_t span) const {
        const std::size_t first = m_knots[span];
        std::size_t last = m_knots[(span + 1) % m_knots.size()];
        if (last <= first)
            last += Count();
        std::vector<FitPoint> samples;
        for (std::size_t i = first; i <= last; ++i)
            samples.push_back(m_samples[i % Count()]);
        return samples;
    }

    // An open curve's end control: it makes the curve leave its end along the samples, as
    // fast as the chord to the next node.
    FitPoint EndControl(bool start) const {
        const std::size_t end = start ? 0 : Count() - 1;
        const FitPoint& at = m_samples[end];
        const FitPoint& next = m_samples[start ? m_knots[1] : m_knots[m_knots.size() - 2]];
        FitPoint along = next;
        for (std::size_t i = 1; i < Count(); ++i) {
            const FitPoint& sample = m_samples[start ? i : end - i];
            if (!(sample == at)) {
                along = sample;
                break;
            }
        }
        const double chord = Distance(at, next);
        const double step = Distance(at, along);
        if (step == 0)
            return at;
        const FitPoint direction = {(along.x - at.x) / step, (along.y - at.y) / step};
        return {next.x - 2 * chord * direction.x, next.y - 2 * chord * direction.y};
    }

    FitPoint Knot(std::ptrdiff_t index) const {
        const auto knots = static_cast<std::ptrdiff_t>(m_knots.size());
        if (m_closed)
            return m_samples[m_knots[static_cast<std::size_t>((index % knots + knots) % knots)]];
        if (index < 0)
            return EndControl(true);
        if (index >= knots)
            return EndControl(false);
        return m_samples[m_knots[static_cast<std::size_t>(index)]];
    }

    std::vector<FitPoint> Piece(std::size_t span, std::size_t steps) const {
        const auto at = static_cast<std::ptrdiff_t>(span);
        const FitPoint a = Knot(at - 1), b = Knot(at), c = Knot(at + 1), d = Knot(at + 2);
        std::vector<FitPoint> piece;
        for (std::size_t i = 0; i <= steps; ++i)
            piece.push_back(CatmullRom(a, b, c, d, static_cast<double>(i) / steps));
        return piece;
    }

    // The larger of the two one-sided distances between the span's samples and its piece.
    double SpanError(std::size_t span) const {
        const std::vector<FitPoint> samples = SpanSamples(span);
        const std::vector<FitPoint> piece =
            Piece(span, std::clamp<std::size_t>(samples.size() + 8, 8, 4096));
        return std::max(FarthestAlong(samples, piece), FarthestAlong(piece, samples));
    }

    // A short span between long ones overshoots, as a uniform Catmull-Rom piece takes its
    // tangents from its neighbours' chords: halving the longer neighbour grades the spacing.
    bool SplitNeighbour(std::size_t span) {
        const auto spans = static_cast<std::ptrdiff_t>(SpanCount());
        std::vector<std::size_t> neighbours;
        for (const std::ptrdiff_t near :
             {static_cast<std::ptrdiff_t>(span) - 1, static_cast<std::ptrdiff_t>(span) + 1}) {
            if (m_closed)
                neighbours.push_back(static_cast<std::size_t>((near % spans + spans) % spans));
            else if (near >= 0 && near < spans)
                neighbours.push_back(static_cast<std::size_t>(near));
        }
        std::sort(neighbours.begin(), neighbours.end(),
                  [&](std::size_t a, std::size_t b) { return SpanLength(a) > SpanLength(b); });
        return std::any_of(neighbours.begin(), neighbours.end(),
                           [&](std::size_t neighbour) { return Split(neighbour, true); });
    }

    // A new node at the span's sample farthest from its piece, or at its middle; false when no
    // sample lies inside.
    bool Split(std::size_t span, bool middle) {
        const std::vector<FitPoint> samples = SpanSamples(span);
        if (samples.size() < 3)
            return false;
        const std::vector<FitPoint> piece =
            Piece(span, std::clamp<std::size_t>(samples.size() + 8, 8, 4096));
        std::size_t farthest = samples.size() / 2;
        double largest = m_tolerance;
        const std::vector<double> distances =
            middle ? std::vector<double>() : DistancesAlong(samples, piece);
        // Within the span's middle half: a span that strays only near an end, next to a much
        // shorter neighbour, would otherwise lose one sample at a time.
        const std::size_t last = samples.size() - 1;
        for (std::size_t i = std::max<std::size_t>(1, last / 4);
             i < distances.size() && i <= std::min(last - 1, last - last / 4); ++i) {
            if (distances[i] > largest) {
                largest = distances[i];
                farthest = i;
            }
        }
        const std::size_t index = (m_knots[span] + farthest) % Count();
        const auto place = std::upper_bound(m_knots.begin(), m_knots.end(), index);
        const auto inserted = static_cast<std::ptrdiff_t>(place - m_knots.begin());
        m_knots.insert(place, index);
        m_errors.insert(
            m_errors.begin() +
                std::min<std::ptrdiff_t>(inserted, static_cast<std::ptrdiff_t>(m_errors.size())),
            -1);
        // A node moves the pieces two spans either side, and an open curve's end controls.
        const auto spans = static_cast<std::ptrdiff_t>(SpanCount());
        for (std::ptrdiff_t near = inserted - 3; near <= inserted + 2; ++near) {
            const std::ptrdiff_t wrapped = m_closed ? (near % spans + spans) % spans : near;
            if (wrapped >= 0 && wrapped < spans)
                m_dirty.push_back(static_cast<std::size_t>(wrapped));
        }
        if (!m_closed) {
            m_dirty.push_back(0);
            m_dirty.push_back(SpanCount() - 1);
        }
        return true;
    }

    Curve Result() const {
        Curve curve;
        curve.closed = m_closed;
        if (!m_closed)
            curve.points.push_back(Node(EndControl(true)));
        for (const std::size_t knot : m_knots) {
            const CurvePoint node = Node(m_samples[knot]);
            if (curve.points.empty() || !(curve.points.back() == node))
                curve.points.push_back(node);
        }
        if (m_closed && curve.points.size() > 1 && curve.points.back() == curve.points.front())
            curve.points.pop_back();
        if (!m_closed)
            curve.points.push_back(Node(EndControl(false)));
        return curve;
    }

    const std::vector<FitPoint>& m_samples;
    bool m_closed;
    double m_tolerance;
    std::vector<std::size_t> m_knots;
    std::vector<double> m_errors;
    // The spans to measure again, by index, and the measured ones by error and first sample.
    std::vector<std::size_t> m_dirty;
    std::vector<std::pair<double, std::size_t>> m_heap;
};

} // namespace

FitPoint CatmullRom(const FitPoint& a, const FitPoint& b, const FitPoint& c, const FitPoint& d,
                    double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double wa = 0.5 * (-t + 2 * t2 - t3);
    const double wb = 0.5 * (2 - 5 * t2 + 3 * t3);
    const double wc = 0.5 * (t + 4 * t2 - 3 * t3);
    const double wd = 0.5 * (-t2 + t3);
    return {wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y};
}

Curve FitCatmullRom(const FitInput& input, double tolerance) {
    assert(input.samples.size() >= (input.closed ? 3u : 2u) && "a fit needs samples");
    return Fit(input, tolerance).Run();
}

bool PlaceInArea(std::vector<FitPoint>& samples, double size, bool fromAxis) {
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const FitPoint& p : samples) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (fromAxis && left >= 0)
        left = 0;
    const double extent = std::max(right - left, bottom - top);
    if (!(extent > 0))
        return false;
    for (FitPoint& p : samples)
        p = {(p.x - left) * size / extent, (p.y - top) * size / extent};
    return true;
}
