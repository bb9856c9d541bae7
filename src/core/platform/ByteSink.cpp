/*
 * Gathers a writer's bytes in the buffer and hands them to Take in chunks. Append holds a full
 * chunk back until more bytes come, so that Finish can still pass it on as the last one.
 */
#include "core/platform/ByteSink.h"

#include <algorithm>
#include <cstring>

void ByteSink::Append(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        if (m_used >= kWriteChunk)
            PassChunk();
        // A full chunk with more behind it goes on straight from the caller's bytes.
        if (m_used == 0 && bytes.size() > kWriteChunk) {
            // Exactly 65536 bytes are not taken here but copied, since they may be the file's last
            // chunk.
            Take(bytes.first(kWriteChunk), false);
            bytes = bytes.subspan(kWriteChunk);
            continue;
        }
        const std::size_t part = std::min(bytes.size(), kWriteChunk - m_used);
        std::memcpy(m_buffer.get() + m_used, bytes.data(), part);
        m_used += part;
        bytes = bytes.subspan(part);
    }
}

void ByteSink::Finish() {
    // Room lets a writer run past the chunk: with m_used at 65636, 65536 bytes go first and 100 go
    // as the last chunk.
    if (m_used > kWriteChunk)
        PassChunk();
    Take({m_buffer.get(), m_used}, true);
    m_used = 0;
}

void ByteSink::PassChunk() {
    Take({m_buffer.get(), kWriteChunk}, false);
    m_used -= kWriteChunk;
    // The surplus past the chunk moves to the front, where the next bytes follow it.
    std::memmove(m_buffer.get(), m_buffer.get() + kWriteChunk, m_used);
}

namespace {

class MemorySink : public ByteSink {
public:
    std::vector<unsigned char> bytes;

protected:
    void Take(std::span<const unsigned char> chunk, bool) override {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
};

} // namespace

std::vector<unsigned char> CollectBytes(const ByteWriter& write) {
    MemorySink sink;
    write(sink);
    sink.Finish();
    return std::move(sink.bytes);
}
