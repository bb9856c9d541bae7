// Arbitrary bytes as an SVG drawing, read with a tolerance and a size from the front of the
// input. Whatever the text, the reader refuses it with a place inside it or gives a curve that
// a document takes.
#include "FuzzInput.h"
#include "core/import/SvgImport.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ImportOptions options;
    options.size = input.Between(1, 5000);
    options.tolerance = input.Flag() ? 0.5 : 5.0;
    const bool named = input.Flag();
    const std::span<const std::uint8_t> rest = input.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    if (named) {
        const auto names = SvgShapeNames(text);
        if (names && !names.value->empty())
            options.name = names.value->back();
    }
    const Imported<Curve> curve = ImportSvgText(text, options);
    if (!curve) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        Check(!curve.error.message.empty());
        Check(curve.error.line >= 0 && curve.error.line <= lines);
        Check(curve.error.line == 0 || curve.error.column >= 1);
        return 0;
    }
    Check(!curve.value->points.empty());
    Check(!curve.value->closed || curve.value->points.size() >= 3);
    for (const CurvePoint& node : curve.value->points)
        Check(std::abs(node.x) <= 1000000 && std::abs(node.y) <= 1000000);
    return 0;
}
