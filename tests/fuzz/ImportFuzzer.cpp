// Arbitrary bytes as a POV-Ray text or a list of points, read with options from the front of
// the input. Whatever the text, the reader refuses it with a place inside it or gives a curve
// that a document takes; and the POV-Ray text of such a curve reads back to the same text.
#include "FuzzInput.h"
#include "ScriptedPrompt.h"
#include "core/export/PovWriter.h"
#include "core/import/CurveImport.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::optional<std::string> ProportionalText(const Curve& curve, int factor) {
    PovOptions options;
    options.mapping = PovMapping::Proportional;
    options.proportionalFactor = factor;
    const PovPrimitive primitive = curve.closed ? PovPrimitive::Prism : PovPrimitive::Lathe;
    ScriptedPrompt prompt;
    prompt.answers = {PromptAnswer::Yes};
    const auto measure =
        ValidatePovExport(curve, CurveSettings{}, options, PovRoute::File, primitive, prompt);
    if (!measure)
        return std::nullopt;
    return PovText(curve, options, PovRoute::File, primitive, *measure);
}

void CheckCurve(const Curve& curve) {
    Check(!curve.points.empty());
    Check(!curve.closed || curve.points.size() >= 3);
    for (const CurvePoint& node : curve.points)
        Check(std::abs(node.x) <= 1000000 && std::abs(node.y) <= 1000000);
}

void CheckPlace(const ImportError& error, std::string_view text) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Check(!error.message.empty());
    Check(error.line >= 0 && error.line <= lines);
    Check(error.line == 0 || error.column >= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool points = input.Flag();
    ImportOptions options;
    options.mapping = input.Flag() ? PovMapping::Normalize : PovMapping::Proportional;
    options.proportionalFactor = input.Within(settings::ProportionalFactor);
    options.size = input.Between(1, 5000);
    options.tolerance = input.Flag() ? 0.5 : 5.0;
    const std::span<const std::uint8_t> rest = input.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());

    const Imported<Curve> curve =
        points ? ImportPointText(text, options) : ImportPovText(text, options);
    if (!curve) {
        CheckPlace(curve.error, text);
        return 0;
    }
    CheckCurve(*curve.value);
    if (const auto written = ProportionalText(*curve.value, options.proportionalFactor)) {
        ImportOptions again = options;
        again.mapping = PovMapping::Proportional;
        again.name.clear();
        const Imported<Curve> read = ImportPovText(*written, again);
        Check(static_cast<bool>(read));
        Check(ProportionalText(*read.value, options.proportionalFactor) == written);
    }
    return 0;
}
