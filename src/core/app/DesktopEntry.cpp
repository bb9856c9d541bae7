/*
 * Rewrites the installed launcher entry so that it starts the running binary, or hands it back
 * unchanged. DesktopEntryText first decides whether the installed name already starts this
 * program; if not, ExecArgument turns the binary's path into an Exec argument, which replaces the
 * name in each matching line. A path that cannot be written this way also leads back to the
 * unchanged entry. The functions keep no state, and the quoting has to come before the value's
 * escapes.
 */
#include "core/app/DesktopEntry.h"

#include <cassert>
#include <cstdint>

namespace {

// The length of the sequence that `lead` starts; 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length. A continuation byte such as 0xA9 matches
    // none of the patterns and gives 0, as do 0xF8 and above.
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
// past U+10FFFF.
bool IsUtf8(std::string_view text) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // AF decode to 0x2F, below the 0x80 for length 2, and are refused as overlong.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // The loop keeps i below the size, so the subtraction cannot wrap, and a sequence cut off
        // by the end of the text is refused before its bytes are read.
        if (length == 0 || text.size() - i < static_cast<std::size_t>(length))
            return false;
        // The shift leaves just the lead's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4. For C3 A9 that gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool IsControl(char c) {
    // Where char is signed, the bytes of non-ASCII characters are negative and would count as
    // control characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The characters after which an unquoted argument would not reach the program as written.
bool IsReserved(char c) {
    return std::string_view(" \t\n\r\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

bool NeedsEscapeInQuotes(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// The escapes of a string value, which the reader undoes before it reads the quoting.
std::string EscapedAsValue(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An unknown binary counts as started by its name, since there is no path to write instead.
bool StartsByItsInstalledName(const ProgramLocation& program) {
    return program.running.empty() ||
           (program.besideInstalledEntry && program.foundOnPath == program.running);
}

} // namespace

std::optional<std::string> ExecArgument(std::string_view argument) {
    if (!IsUtf8(argument))
        return std::nullopt;
    // Settled over the whole argument first, because the opening quote is written before any
    // character.
    bool quoted = false;
    for (const char c : argument) {
        if (IsControl(c) && c != '\t' && c != '\n' && c != '\r')
            return std::nullopt;
        quoted = quoted || IsReserved(c);
    }
    std::string text;
    if (quoted)
        text += '"';
    for (const char c : argument) {
        // A percent sign is doubled with or without quotes; the backslash is added only inside
        // them.
        if (c == '%')
            text += '%';
        else if (quoted && NeedsEscapeInQuotes(c))
            text += '\\';
        text += c;
    }
    if (quoted)
        text += '"';
    // This second layer doubles the backslashes of the first: /opt/a $b is quoted as "/opt/a \$b"
    // and leaves here as "/opt/a \\$b".
    return EscapedAsValue(text);
}

std::string DesktopEntryText(std::string_view installedEntry, const ProgramLocation& program) {
    if (StartsByItsInstalledName(program))
        return std::string(installedEntry);
    const std::optional<std::string> path = ExecArgument(program.running);
    if (!path)
        return std::string(installedEntry);
    const std::string execLine = "Exec=" + std::string(kInstalledProgramName);
    std::string text;
    bool replaced = false;
    std::size_t start = 0;
    while (start < installedEntry.size()) {
        const std::size_t end = installedEntry.find('\n', start);
        // On a last line without a newline, `end` is npos and substr cuts the huge count down to
        // what is left.
        const std::string_view line = installedEntry.substr(start, end - start);
        // The name must end the line or be followed by a blank, so a longer program name that
        // merely begins with it is left alone.
        const bool named = line.starts_with(execLine) &&
                           (line.size() == execLine.size() || line[execLine.size()] == ' ');
        if (named) {
            text += "Exec=" + *path;
            // Keeps what follows the name, so "Exec=vorlan-editor %F" becomes the path followed by
            // " %F".
            text += line.substr(execLine.size());
            replaced = true;
        } else {
            text += line;
        }
        if (end == std::string_view::npos)
            break;
        text += '\n';
        start = end + 1;
    }
    // Checked in debug builds only; with NDEBUG an entry without such a line comes back with its
    // text unchanged.
    assert(replaced && "the installed entry starts the program by its installed name");
    (void)replaced;
    return text;
}
