// Whether two paths name one file, whatever the names: the same device and inode, so that a
// second name through a link counts as the file itself.
#pragma once

#include <string>

// False when either path cannot be looked at (a file not there yet is never the other one).
bool IsSameFile(const std::string& first, const std::string& second);
