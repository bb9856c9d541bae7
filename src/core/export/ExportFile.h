// The last step of every export: the text goes to its file in one piece, with each line
// feed written as carriage return and line feed, or the user hears why it could not.
#pragma once

#include "core/platform/ByteSink.h"

#include <span>
#include <string>
#include <string_view>

class Prompt;

// Refuses, with a message naming the document, an export whose `target` is the file of the
// open document at `document`, also through another name: written over, the document would
// be lost, and the window would then have nothing it must save. True when refused.
bool RefuseExportOverDocument(const std::string& document, const std::string& target,
                              Prompt& prompt);

// The text with every "\n" turned into "\r\n".
std::string WithCrLf(std::string_view text);

// Replaces the file atomically; on failure tells the user the file and the system's reason,
// leaves any existing file as it was and returns false.
bool WriteExportFile(const std::string& path, std::string_view text, Prompt& prompt);
// The same for a binary format or text whose line ends stay as they are.
bool WriteExportBytes(const std::string& path, std::span<const unsigned char> bytes,
                      Prompt& prompt);
// The same for bytes written as they are made, so that a large export is never held whole.
bool WriteExportStream(const std::string& path, const ByteWriter& write, Prompt& prompt);
