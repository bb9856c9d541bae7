// The pixels of a node's marker, as a device context fills a circle in its bounding square:
// the square from (x - r, y - r) to (x + r, y + r), right and bottom edges left out, holds
// the disc; the outline is the disc's edge, the fill what lies inside it.
#pragma once

#include <vector>

// One row of a marker: the pixels from `left` to `right` inclusive, `dy` below the centre,
// all counted from the centre pixel (x, y).
struct MarkerRow {
    int dy = 0;
    int left = 0;
    int right = 0;
    friend bool operator==(const MarkerRow&, const MarkerRow&) = default;
};

// The pixels whose middles lie within `radius` of the square's middle, (x, y) itself being
// the pixel right of and below it: 2r rows, the widest 2r pixels across.
std::vector<MarkerRow> MarkerDisc(int radius);
// The disc's pixels whose four neighbours all belong to it: what the fill shows inside the
// one-pixel outline. A row without any is left out.
std::vector<MarkerRow> MarkerInside(int radius);
