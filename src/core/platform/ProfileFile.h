// Whether the program may read and write the profile's file. Only a regular file, or a
// symbolic link to one (written through, the link kept), may be: reading a FIFO blocks the
// start for ever, and the settings writer's rename or write would destroy a device, also one
// a link names. Anything else is left alone and the run's settings are held in memory.
#pragma once

#include <optional>
#include <string>

// Nothing when the file at `path` may be used, as also when it does not exist yet; else one
// line that says what it is and that it is left alone.
std::optional<std::string> ProfileFileRefusal(const std::string& path);
