// The one thing a later start of the editor may say to the running one: "open this file", or,
// with no file, "come to the front". The file name travels as its bytes, whatever they are,
// so that a name the locale cannot spell arrives as the file system knows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class InstanceMessage {
public:
    // Longer names than the kernel takes are refused before any of them is read.
    static constexpr std::size_t kMaxFileName = 4096;
    // The running editor's answer once it has the whole message.
    static constexpr char kAcknowledgement = '\x06';

    // An absolute file name, or an empty one to ask only for the window.
    static std::string Encode(std::string_view fileName);

    enum class Progress { Incomplete, Complete, Invalid };
    // Takes the bytes as they arrive. A message is one file name and nothing after it: any
    // other byte, a relative name or a name with a NUL in it makes the message Invalid, and
    // it stays so.
    Progress Feed(std::string_view bytes);
    // The name asked for once Feed said Complete; empty when only the window is wanted.
    const std::string& FileName() const { return m_fileName; }

private:
    Progress Check();

    std::string m_received;
    std::string m_fileName;
    Progress m_progress = Progress::Incomplete;
};
