// Where a file's bytes go as a writer makes them: they pass on in chunks of kWriteChunk, so
// that a file of any size goes through a buffer of fixed size, and the writer never holds the
// whole file. A writer asks for room, fills part of it and says where it stopped.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// Bytes passed on per chunk; a file of n bytes passes as ceil(n / kWriteChunk) - 1 full
// chunks and a last one with the rest.
inline constexpr std::size_t kWriteChunk = 64 * 1024;

class ByteSink {
public:
    // The most bytes one Room call may ask for.
    static constexpr std::size_t kMostRoom = 4096;

    ByteSink() : m_buffer(std::make_unique<unsigned char[]>(kWriteChunk + kMostRoom)) {}
    virtual ~ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    // Room for `size` bytes; the writer fills as many as it needs and hands the end to Used.
    unsigned char* Room([[maybe_unused]] std::size_t size) {
        assert(size <= kMostRoom);
        if (m_used >= kWriteChunk)
            PassChunk();
        return m_buffer.get() + m_used;
    }
    void Used(const unsigned char* end) {
        m_used = static_cast<std::size_t>(end - m_buffer.get());
        assert(m_used <= kWriteChunk + kMostRoom);
    }

    void Append(std::span<const unsigned char> bytes);

    // Passes on what is left as the last chunk; nothing may follow.
    void Finish();

protected:
    // Takes the next chunk, which is full unless `last`.
    virtual void Take(std::span<const unsigned char> chunk, bool last) = 0;

private:
    void PassChunk();

    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_used = 0;
};

// Makes a file's bytes into a sink.
using ByteWriter = std::function<void(ByteSink& sink)>;

// What `write` makes, held whole in memory.
std::vector<unsigned char> CollectBytes(const ByteWriter& write);
