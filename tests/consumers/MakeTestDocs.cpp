// Writes the small documents the consumer and command-line tests export:
//   make_test_docs DIR
#include "DocFixture.h"
#include "core/model/Point.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool Write(const std::string& path, const std::vector<Point>& points, bool closed = false) {
    DocFixture fixture;
    fixture.SetCurve(points, closed);
    return fixture.doc->OnSaveDocument(path);
}

std::vector<Point> GridL() {
    const std::vector<Point> corners{{200, 100}, {400, 100}, {400, 700},
                                     {800, 700}, {800, 900}, {200, 900}};
    std::vector<Point> nodes;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        const int count = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 50;
        for (int k = 0; k < count; ++k)
            nodes.push_back({a.x + (b.x - a.x) * k / count, a.y + (b.y - a.y) * k / count});
    }
    return nodes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_test_docs DIR\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    const std::string dir = std::string(argv[1]) + "/";
    // A vase profile from its foot up to its rim: the heights rise, as a sor needs.
    const bool ok =
        Write(dir + "sor.vor", {{0, 900},
                                {170, 880},
                                {160, 840},
                                {230, 760},
                                {280, 620},
                                {260, 480},
                                {190, 330},
                                {150, 200},
                                {180, 120},
                                {200, 80}}) &&
        Write(dir + "tiny.vor", {{3, 3}, {5, 4}, {7, 8}, {4, 9}}) &&
        Write(dir + "three.vor", {{100, 600}, {300, 400}, {200, 100}}) &&
        Write(dir + "triangle.vor", {{100, 600}, {300, 400}, {200, 100}}, true) &&
        Write(dir + "empty.vor", {}) &&
        Write(dir + "bulge.vor", {{100, 0}, {0, 100}, {0, 200}, {100, 300}}) &&
        Write(dir + "point.vor", {{50, 50}, {50, 50}, {50, 50}, {50, 50}}) &&
        // Outlines on the snapping grid, nodes in line: three on one side, and an L
        // with a node every 50 units along its sides.
        Write(dir + "in_line.vor", {{800, 100}, {800, 200}, {800, 900}, {100, 100}}, true) &&
        Write(dir + "grid_l.vor", GridL(), true);
    return ok ? 0 : 1;
}
