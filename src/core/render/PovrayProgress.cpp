/*
 * Turns the raw bytes of POV-Ray's error stream into a phase, a percentage and a list of messages.
 * Feed collects bytes until a line end and hands each finished line to TakeLine, which sorts it by
 * its opening words or by the word Error within it. The unfinished line and the note that an error
 * is still open are kept between calls, so the bytes must arrive in stream order.
 */
#include "core/render/PovrayProgress.h"

#include <charconv>
#include <cstdint>

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// "Rendered 1024 of 19200 pixels (5%)": the share by the counts, finer than the percentage.
bool ReadRendered(std::string_view line, int& percent) {
    constexpr std::string_view kStart = "Rendered ";
    if (!StartsWith(line, kStart))
        return false;
    std::int64_t done = 0;
    std::int64_t total = 0;
    const char* end = line.data() + line.size();
    auto [at, ec] = std::from_chars(line.data() + kStart.size(), end, done);
    constexpr std::string_view kOf = " of ";
    if (ec != std::errc() ||
        std::string_view(at, static_cast<std::size_t>(end - at)).substr(0, 4) != kOf)
        return false;
    const auto [last, ec2] = std::from_chars(at + kOf.size(), end, total);
    // Something must follow the total, so a line that stops right after it is refused; a total of
    // zero is refused before it can divide.
    if (ec2 != std::errc() || total <= 0 || done < 0 || last == end)
        return false;
    // For 1024 of 19200, 102400 / 19200 gives 5, rounded down; capping done at the total keeps the
    // result at 100 or less.
    percent = static_cast<int>(std::min<std::int64_t>(done, total) * 100 / total);
    return true;
}

} // namespace

void PovrayProgress::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (c != '\n' && c != '\r') {
            m_partial += c;
            continue;
        }
        TakeLine(m_partial);
        m_partial.clear();
    }
}

void PovrayProgress::TakeLine(std::string_view line) {
    // A message continues on the lines that POV-Ray indents after wrapping it.
    if (m_inError && StartsWith(line, " ")) {
        // The wrapped part joins the last message with one space, its indent trimmed away;
        // m_inError is set only after a message was added, so back() has an element.
        m_errors.back() += ' ';
        m_errors.back() += Trimmed(line);
        return;
    }
    m_inError = false;
    if (StartsWith(line, "==== [Parsing")) {
        m_phase = Phase::Parsing;
    } else if (StartsWith(line, "==== [Rendering")) {
        m_phase = Phase::Rendering;
    } else if (ReadRendered(line, m_percent)) {
        m_phase = Phase::Rendering;
    } else if (StartsWith(line, "POV-Ray finished")) {
        m_phase = Phase::Finished;
        m_percent = 100;
    } else if (StartsWith(line, "Fatal error")) {
        m_fatal = Trimmed(line);
    } else if (Contains(line, "Error") && !Contains(line, "Possible Parse Error")) {
        m_errors.emplace_back(Trimmed(line));
        m_inError = true;
    }
}

std::string PovrayProgress::Errors() const {
    std::string text;
    for (const std::string& error : m_errors)
        text += error + '\n';
    if (!m_fatal.empty())
        text += m_fatal + '\n';
    if (!text.empty())
        text.pop_back();
    return text;
}
