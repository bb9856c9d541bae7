// What POV-Ray 3.7 tells on its error stream while it runs: the phase, the share of the
// picture rendered ("Rendered 1024 of 19200 pixels (5%)", each line ended by a carriage
// return while it rewrites itself) and its error messages, which it wraps at 80 columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PovrayProgress {
public:
    enum class Phase { Starting, Parsing, Rendering, Finished };

    // The next bytes of the stream, cut anywhere.
    void Feed(std::string_view bytes);

    Phase CurrentPhase() const { return m_phase; }
    // 0 ... 100, by the pixels rendered.
    int Percent() const { return m_percent; }
    // The errors, each as one line, then the fatal message; empty when there were none.
    std::string Errors() const;

private:
    void TakeLine(std::string_view line);

    std::string m_partial;
    Phase m_phase = Phase::Starting;
    int m_percent = 0;
    std::vector<std::string> m_errors;
    std::string m_fatal;
    bool m_inError = false;
};
