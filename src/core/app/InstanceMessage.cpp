/*
 * Packs one file name behind a tag and a four-byte length, and recognises such a message however
 * the stream cuts it up. Feed collects the pieces in m_received, and Check judges the whole buffer
 * again after each one. Once Check settles on Complete or Invalid, nothing more is collected.
 */
#include "core/app/InstanceMessage.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// The tag tells a message of this program and this layout from stray bytes.
constexpr std::string_view kTag = "VOR1";
constexpr std::size_t kHeaderSize = kTag.size() + 4;

std::uint32_t LengthAt(std::string_view bytes) {
    std::uint32_t length = 0;
    // Lowest byte first, as Encode writes it: 300 travels as 2C 01 00 00. The step through
    // unsigned char stops bytes from 0x80 up being sign-extended over the rest. The caller must
    // already hold the full header.
    for (std::size_t i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kTag.size() + i]))
                  << (8 * i);
    return length;
}

} // namespace

std::string InstanceMessage::Encode(std::string_view fileName) {
    assert(fileName.size() <= kMaxFileName && "a file name longer than the kernel takes");
    assert((fileName.empty() || fileName.front() == '/') && "make the name absolute first");
    std::string message(kTag);
    const auto length = static_cast<std::uint32_t>(fileName.size());
    for (std::size_t i = 0; i < 4; ++i)
        message.push_back(static_cast<char>((length >> (8 * i)) & 0xFFu));
    message.append(fileName);
    return message;
}

InstanceMessage::Progress InstanceMessage::Feed(std::string_view bytes) {
    if (m_progress == Progress::Incomplete) {
        m_received.append(bytes);
        m_progress = Check();
    } else if (!bytes.empty()) {
        // Even a Complete message turns Invalid when a further byte arrives; an empty piece
        // changes nothing.
        m_progress = Progress::Invalid;
    }
    return m_progress;
}

InstanceMessage::Progress InstanceMessage::Check() {
    // Only the part of the tag that has arrived is compared, so "VO" is Incomplete but "VX" is
    // Invalid at once.
    const std::size_t tagBytes = std::min(m_received.size(), kTag.size());
    if (std::string_view(m_received).substr(0, tagBytes) != kTag.substr(0, tagBytes))
        return Progress::Invalid;
    if (m_received.size() < kHeaderSize)
        return Progress::Incomplete;
    const std::uint32_t length = LengthAt(m_received);
    if (length > kMaxFileName)
        return Progress::Invalid;
    const std::size_t total = kHeaderSize + length;
    if (m_received.size() < total)
        return Progress::Incomplete;
    if (m_received.size() > total)
        return Progress::Invalid;
    const std::string_view name = std::string_view(m_received).substr(kHeaderSize);
    if (name.find('\0') != std::string_view::npos || (!name.empty() && name.front() != '/'))
        return Progress::Invalid;
    m_fileName = name;
    return Progress::Complete;
}
