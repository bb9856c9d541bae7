// A byte buffer read or written in the document file encoding: little-endian 32-bit
// integers and length-prefixed byte strings. The same archive serves files and the undo
// snapshots.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when a loading archive runs out of bytes.
class ArchiveError : public std::runtime_error {
public:
    ArchiveError() : std::runtime_error("unexpected end of archive") {}
};

class Archive {
public:
    // Storing: appends to `buffer`, growing its capacity in steps of `growth` bytes. Writes
    // collect in a 4096-byte buffer of the archive's own and reach `buffer` at Close, at the
    // latest when the archive goes.
    Archive(std::vector<unsigned char>& buffer, std::size_t growth = 4096);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Flushes what a storing archive holds into its block.
    void Close();
    // Loading: reads `bytes` from the start.
    explicit Archive(std::span<const unsigned char> bytes);

    bool IsStoring() const { return m_store != nullptr; }
    bool IsLoading() const { return m_store == nullptr; }

    void WriteInt32(std::int32_t value) {
        assert(IsStoring() && "writing to a loading archive");
        if (m_fill + 4 > kBufferSize)
            Close();
        const auto bits = static_cast<std::uint32_t>(value);
        unsigned char* out = m_buffer + m_fill;
        out[0] = static_cast<unsigned char>(bits);
        out[1] = static_cast<unsigned char>(bits >> 8);
        out[2] = static_cast<unsigned char>(bits >> 16);
        out[3] = static_cast<unsigned char>(bits >> 24);
        m_fill += 4;
    }
    // One-byte length form up to 254 bytes, the 0xFF/16-bit and 0xFF FF FF/32-bit forms
    // beyond that.
    void WriteString(std::string_view text);

    std::int32_t ReadInt32();
    // Nothing when the archive holds a wide-character string there; its characters are
    // left unread.
    std::optional<std::string> ReadString();

    std::size_t Remaining() const { return m_load.size() - m_position; }

private:
    void Append(const unsigned char* data, std::size_t size);
    const unsigned char* Take(std::size_t size);
    std::uint32_t ReadUnsigned(std::size_t size);

    static constexpr std::size_t kBufferSize = 4096;

    std::vector<unsigned char>* m_store = nullptr;
    std::size_t m_growth = 4096;
    unsigned char m_buffer[kBufferSize];
    std::size_t m_fill = 0;
    std::span<const unsigned char> m_load;
    std::size_t m_position = 0;
};
