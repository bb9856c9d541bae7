/*
 * Turns a recovery file into text lines plus bytes and back, and its writer's stamp into a file
 * name and back. Encoding and decoding build the header with one function, so both take the
 * checksum over the same text. Decoding goes front to back through a reader that remembers its
 * first failure, and fills the caller's object only after the checksum agrees.
 */
#include "core/recovery/RecoveryFile.h"

#include "core/platform/Fnv1a.h"

#include <charconv>

namespace {

constexpr std::string_view kSuffix = ".recovery";
constexpr int kChecksumDigits = 16;

std::string Checksum(std::string_view header, std::string_view bytes) {
    std::uint64_t value = Fnv1a64().Add(header).Add(bytes).Value();
    std::string text(kChecksumDigits, '0');
    // Filled from the last digit, four bits at a time, so leading zeros stay: 0x2f gives fourteen
    // '0' and then "2f". Decode takes exactly this many characters.
    for (int i = kChecksumDigits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xFu];
    return text;
}

std::string_view AsText(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads the file front to back; every step fails for good once one has.
class Reader {
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    // Once a step has failed nothing more is taken, so a later literal cannot match by chance and
    // hide the failure.
    bool Literal(std::string_view expected) {
        m_ok = m_ok && m_rest.starts_with(expected);
        if (m_ok)
            m_rest.remove_prefix(expected.size());
        return m_ok;
    }
    // Digits only, with a '-' in front where the value may be negative.
    template <class Number> Number Whole() {
        Number value{};
        // Nothing is taken for an empty rest or a '+', and the literal that Decode asks for next
        // then fails on it.
        if (!m_ok || m_rest.empty() || m_rest.front() == '+')
            return value;
        // For an unsigned type from_chars takes no '-', and a value too large for the type comes
        // back as an error, so neither gets through as a length.
        const auto [end, ec] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        m_ok = ec == std::errc() && end != m_rest.data();
        if (m_ok)
            m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return value;
    }
    std::string_view Bytes(std::size_t count) {
        // The count comes from the file itself, so it is held against what is left before anything
        // is cut; one larger than the rest fails.
        m_ok = m_ok && m_rest.size() >= count;
        if (!m_ok)
            return {};
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return taken;
    }
    bool Ok() const { return m_ok; }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
    bool m_ok = true;
};

std::string HeaderBeforeChecksum(const RecoveryFile& file) {
    std::string header;
    header.append(RecoveryFile::kMagic).append("\nversion ");
    header.append(std::to_string(RecoveryFile::kVersion)).append("\npath ");
    // The count is in bytes: the path "/a b" becomes "path 4 /a b". A reader takes four bytes
    // whatever they are, so spaces and line ends in a path do no harm.
    header.append(std::to_string(file.documentPath.size())).append(" ");
    header.append(file.documentPath).append("\nchanged ");
    header.append(std::to_string(file.changedAt)).append("\nlength ");
    header.append(std::to_string(file.bytes.size())).append("\n");
    return header;
}

// The whole text must be the number: empty text, a '-' in front, or anything after the digits is
// refused, and so is a value that does not fit.
template <class Number> bool ParseWhole(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && text.front() != '-' && ec == std::errc() &&
           end == text.data() + text.size();
}

} // namespace

std::string RecoveryFile::Encode() const {
    std::string text = HeaderBeforeChecksum(*this);
    const std::string checksum = Checksum(text, AsText(bytes));
    text.append("checksum ").append(checksum).append("\n");
    text.append(AsText(bytes));
    return text;
}

RecoveryTrouble RecoveryFile::Decode(std::string_view contents, RecoveryFile& file) {
    Reader reader(contents);
    if (!reader.Literal(kMagic) || !reader.Literal("\nversion "))
        return RecoveryTrouble::Damaged;
    const int version = reader.Whole<int>();
    if (!reader.Literal("\n"))
        return RecoveryTrouble::Damaged;
    // Judged before any later line is read, since another version may lay those out differently
    // and would otherwise count as damaged.
    if (version != kVersion)
        return RecoveryTrouble::UnknownVersion;
    RecoveryFile read;
    // The results of these steps can go unchecked: after a failure numbers read as zero and bytes
    // as empty, and one look at Ok() below covers them all.
    reader.Literal("path ");
    const auto pathLength = reader.Whole<std::size_t>();
    reader.Literal(" ");
    read.documentPath = std::string(reader.Bytes(pathLength));
    reader.Literal("\nchanged ");
    read.changedAt = reader.Whole<std::int64_t>();
    reader.Literal("\nlength ");
    const auto length = reader.Whole<std::size_t>();
    reader.Literal("\nchecksum ");
    const std::string_view checksum = reader.Bytes(kChecksumDigits);
    reader.Literal("\n");
    const std::string_view bytes = reader.Bytes(length);
    // Bytes left over mean that the file has grown past its stated length.
    if (!reader.Ok() || !reader.Rest().empty())
        return RecoveryTrouble::Damaged;
    read.bytes.assign(bytes.begin(), bytes.end());
    // The header is checked as written again from what was read, so that any byte changed in
    // it shows, as it does in the document's bytes.
    if (Checksum(HeaderBeforeChecksum(read), bytes) != checksum)
        return RecoveryTrouble::Damaged;
    // Reached only when everything agreed; on any refusal `file` keeps what it held.
    file = std::move(read);
    return RecoveryTrouble::None;
}

std::string RecoveryFileName(const ProcessStamp& writer, int document) {
    return std::to_string(writer.pid) + "-" + std::to_string(writer.startTime) + "-" +
           writer.bootId + "-" + std::to_string(document) + std::string(kSuffix);
}

std::optional<ProcessStamp> RecoveryFileWriter(std::string_view name) {
    if (!name.ends_with(kSuffix))
        return std::nullopt;
    name.remove_suffix(kSuffix.size());
    // The boot id holds '-' itself, so the fields are cut from both ends.
    const std::size_t first = name.find('-');
    // With no first '-' this stays npos, which the test below refuses.
    const std::size_t second = first == std::string_view::npos ? first : name.find('-', first + 1);
    const std::size_t last = name.rfind('-');
    // With just two '-' the last is also the second, and no place is left for a boot id.
    if (second == std::string_view::npos || last <= second)
        return std::nullopt;
    ProcessStamp writer;
    int document = 0;
    // In "123-4567-ab-cd-1" the cuts fall at 3, 8 and 14, so the boot id is the 14 - 8 - 1 = 5
    // characters from 9, "ab-cd".
    writer.bootId = std::string(name.substr(second + 1, last - second - 1));
    if (!ParseWhole(name.substr(0, first), writer.pid) || writer.pid <= 0 ||
        !ParseWhole(name.substr(first + 1, second - first - 1), writer.startTime) ||
        !ParseWhole(name.substr(last + 1), document) || writer.bootId.empty())
        return std::nullopt;
    for (const char c : writer.bootId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'))
            return std::nullopt;
    return writer;
}
