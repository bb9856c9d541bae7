// POV-Ray 3.7's error stream, recorded from real renders (tests/data/povray), read as the
// render window reads it: in pieces cut anywhere, its progress rising to the end and its
// errors joined back into whole lines.
#include "core/render/PovrayProgress.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the recorded bytes, line ends included, as they are in the file. A file that
// can't be opened gives an empty string, not an error.
std::string Recording(const std::string& name) {
    std::ifstream in(std::string(VORLAN_TEST_DATA) + "/povray/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PovrayProgress, RecordedRendersRiseToTheirEndAndFailuresTellTheirErrors) {
    using Phase = PovrayProgress::Phase;
    struct Case {
        const char* recording;
        Phase end;
        int percent;
        const char* errors;
    };
    const Case cases[] = {
        {"small.stderr", Phase::Finished, 100, ""},
        {"antialiased.stderr", Phase::Finished, 100, ""},
        {"parse-error.stderr", Phase::Parsing, 0,
         "File 'broken.pov' line 4: Parse Error: No matching } in 'object', undeclared "
         "identifier 'bogus' found instead\nFatal error in parser: Cannot parse input."},
        {"missing-include.stderr", Phase::Parsing, 0,
         "File 'gone.pov' line 2: Parse Error: Cannot open include file gone.inc.\n"
         "Fatal error in parser: Cannot parse input."},
    };
    for (const Case& c : cases) {
        const std::string stream = Recording(c.recording);
        // With an empty stream the feeding loop would not run at all, and the checks below would
        // judge an untouched progress.
        ASSERT_FALSE(stream.empty()) << c.recording;
        // One byte at a time cuts inside every word, seven cuts at shifting places, and 4096 hands
        // over large blocks.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            PovrayProgress progress;
            int last = 0;
            bool sawRendering = false;
            bool sawMiddle = false;
            for (std::size_t at = 0; at < stream.size(); at += piece) {
                progress.Feed(std::string_view(stream).substr(at, piece));
                EXPECT_GE(progress.Percent(), last) << c.recording;
                last = progress.Percent();
                sawRendering |= progress.CurrentPhase() == Phase::Rendering;
                // The percentage is read only between pieces, so a finishing recording must be
                // longer than 4096 bytes: fed whole, it would go from 0 to 100 in one step and
                // leave this false.
                sawMiddle |= last > 0 && last < 100;
            }
            EXPECT_EQ(progress.CurrentPhase(), c.end) << c.recording << " by " << piece;
            EXPECT_EQ(progress.Percent(), c.percent) << c.recording;
            EXPECT_EQ(progress.Errors(), c.errors) << c.recording;
            // 100 percent marks the rows that finish; the failing rows must never be seen
            // rendering, nor above 0.
            EXPECT_EQ(sawRendering, c.percent == 100) << c.recording;
            EXPECT_EQ(sawMiddle, c.percent == 100) << c.recording << ": no progress between";
        }
    }
}

} // namespace
