// The POV-Ray export's options, as the "POV-Ray" settings page edits them; the mapping and its
// factor are kept in the profile ("PropMapping", "ProportionalFactor"), the rest lasts until
// the program ends.
#pragma once

#include "core/settings/SettingsTable.h"

#include <cstdint>
#include <string>

// The stored numbers of these choices are the profile's and the settings page's.
enum class PovPrimitive : std::int32_t { Lathe = 0, Prism = 1, Sor = 2 };
enum class PovMapping : std::int32_t { Normalize = 0, Proportional = 1 };

// Which of the options beyond the outline a primitive takes, as POV-Ray reads them: the lathe
// only the Sturm solver, the sor also open ends, the prism every one and its sweep's height.
struct PovSwitches {
    bool sweepHeight;
    bool sturm;
    bool open;
    bool conicSweep;
    friend bool operator==(const PovSwitches&, const PovSwitches&) = default;
};

constexpr PovSwitches SwitchesOf(PovPrimitive primitive) {
    switch (primitive) {
    case PovPrimitive::Lathe:
        return {false, true, false, false};
    case PovPrimitive::Prism:
        return {true, true, true, true};
    case PovPrimitive::Sor:
        return {false, true, true, false};
    }
    return {false, false, false, false};
}

struct PovOptions {
    PovPrimitive primitive = PovPrimitive::Lathe;
    // A fresh profile's, as the factor's: the options before the profile is read agree with it.
    PovMapping mapping = static_cast<PovMapping>(settings::PropMapping.fallback);
    // Thousandths: the proportional mapping scales by factor / 1000.
    int proportionalFactor = settings::ProportionalFactor.fallback;
    float sweepHeight = static_cast<float>(settings::SweepHeight.fallback);
    bool conicSweep = false;
    bool open = false;
    bool sturm = false;
    // Also write the ready scene NAME.pov beside the export NAME.inc.
    bool scene = false;
    std::string objectName = "untitled";

    friend bool operator==(const PovOptions&, const PovOptions&) = default;
};
