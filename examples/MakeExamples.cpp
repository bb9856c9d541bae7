// Writes the sample documents of examples/ with the library itself:
//   make_examples DIR
#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Point.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/Prompt.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace {

class QuietPrompt : public Prompt {
public:
    PromptAnswer Show(std::string_view text, PromptIcon, PromptButtons) override {
        std::cerr << text << '\n';
        return PromptAnswer::Ok;
    }
};

bool Write(const std::string& path, const std::vector<Point>& points, bool closed) {
    MemoryProfile profile;
    QuietPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.OnNewDocument();
    for (const Point& point : points)
        doc.AddNode(point);
    if (closed)
        doc.ToggleOpenClose();
    return doc.OnSaveDocument(path);
}

// A five-pointed star around (500, 500), outer radius 300, inner 120. It starts at an inner
// corner so that its first three nodes turn the way the whole outline does, and the solids
// face outward without flipping their normals.
std::vector<Point> Star() {
    std::vector<Point> points;
    for (int i = 1; i <= 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? 300 : 120;
        points.push_back({static_cast<int>(std::lround(500 + radius * std::cos(angle))),
                          static_cast<int>(std::lround(500 + radius * std::sin(angle)))});
    }
    return points;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_examples DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    // The profile of a vase, from its rim at the top down to its foot; the first and last
    // nodes only shape the ends.
    const bool vase = Write(dir + "/vase.vor",
                            {{200, 80},
                             {180, 120},
                             {150, 200},
                             {190, 330},
                             {260, 480},
                             {280, 620},
                             {230, 760},
                             {160, 840},
                             {170, 880},
                             {0, 900}},
                            false);
    // A goblet: cup, stem and foot, ending on the axis.
    const bool goblet = Write(dir + "/goblet.vor",
                              {{0, 60},
                               {210, 100},
                               {220, 200},
                               {180, 330},
                               {60, 420},
                               {30, 520},
                               {30, 700},
                               {80, 800},
                               {200, 850},
                               {0, 880}},
                              false);
    const bool star = Write(dir + "/star.vor", Star(), true);
    return vase && goblet && star ? 0 : 1;
}
