/*
 * Writes and reads integers and strings as little-endian, length-prefixed bytes. A storing archive
 * gathers small writes in m_buffer, and Close moves them to the caller's vector, which lacks the
 * latest writes until then. A loading archive advances m_position through the given bytes, and its
 * reads all go through Take, the one place where the end is checked.
 */
#include "core/doc/Archive.h"

#include <cassert>
#include <cstring>

namespace {

constexpr std::uint32_t kWideMarker = 0xFFFE;
constexpr std::uint32_t kLongMarker = 0xFFFF;

} // namespace

Archive::Archive(std::vector<unsigned char>& buffer, std::size_t growth)
    : m_store(&buffer), m_growth(growth) {
    assert(growth > 0 && "an archive must grow by at least one byte");
}

Archive::Archive(std::span<const unsigned char> bytes) : m_load(bytes) {}

Archive::~Archive() {
    if (IsStoring())
        Close();
}

void Archive::Close() {
    assert(IsStoring() && "only a storing archive has anything to flush");
    std::vector<unsigned char>& out = *m_store;
    const std::size_t needed = out.size() + m_fill;
    // Capacity is rounded up to a multiple of the growth step: 5000 bytes at a step of 4096
    // reserve 8192.
    if (needed > out.capacity())
        out.reserve((needed + m_growth - 1) / m_growth * m_growth);
    out.insert(out.end(), m_buffer, m_buffer + m_fill);
    // Emptying the buffer lets Close run again, as the destructor does, without storing the same
    // bytes twice.
    m_fill = 0;
}

void Archive::Append(const unsigned char* data, std::size_t size) {
    assert(IsStoring() && "writing to a loading archive");
    if (m_fill + size > kBufferSize)
        Close();
    // A block this large has already forced the flush above, so inserting it directly keeps the
    // bytes in order.
    if (size > kBufferSize) {
        m_store->insert(m_store->end(), data, data + size);
        return;
    }
    std::memcpy(m_buffer + m_fill, data, size);
    m_fill += size;
}

void Archive::WriteString(std::string_view text) {
    const std::size_t length = text.size();
    // 254 is the longest one-byte length, because 0xFF announces a longer form: 255 is written as
    // FF FF 00.
    if (length < 0xFF) {
        const auto one = static_cast<unsigned char>(length);
        Append(&one, 1);
    } else if (length < kWideMarker) {
        // Lengths of 0xFFFE and 0xFFFF never take this form, since the reader would see them as
        // markers.
        const unsigned char prefix[3] = {0xFF, static_cast<unsigned char>(length),
                                         static_cast<unsigned char>(length >> 8)};
        Append(prefix, 3);
    } else {
        assert(length <= 0xFFFFFFFFu && "string too long for the archive encoding");
        const unsigned char prefix[3] = {0xFF, 0xFF, 0xFF};
        Append(prefix, 3);
        WriteInt32(static_cast<std::int32_t>(length));
    }
    Append(reinterpret_cast<const unsigned char*>(text.data()), length);
}

const unsigned char* Archive::Take(std::size_t size) {
    assert(IsLoading() && "reading from a storing archive");
    // Comparing with what remains avoids a sum that could wrap, and a failed read leaves the
    // position where it was.
    if (size > Remaining())
        throw ArchiveError();
    const unsigned char* data = m_load.data() + m_position;
    m_position += size;
    return data;
}

std::uint32_t Archive::ReadUnsigned(std::size_t size) {
    const unsigned char* data = Take(size);
    std::uint32_t value = 0;
    // Runs from the last byte to the first, since the last is the most significant.
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | data[i];
    return value;
}

std::int32_t Archive::ReadInt32() {
    return static_cast<std::int32_t>(ReadUnsigned(4));
}

std::optional<std::string> Archive::ReadString() {
    std::uint32_t length = ReadUnsigned(1);
    if (length == 0xFF) {
        length = ReadUnsigned(2);
        // Deliberate: a wide (UTF-16) string never begins a document; the file is not one.
        if (length == kWideMarker)
            return std::nullopt;
        if (length == kLongMarker)
            length = ReadUnsigned(4);
    }
    // Take checks the announced length against the bytes present before anything is copied.
    const unsigned char* data = Take(length);
    return std::string(reinterpret_cast<const char*>(data), length);
}
