// The profile the program runs with: the user's file through QSettings, or, when the file's
// path names something that must be neither read nor written (a FIFO, a device, a link to
// one), a profile in memory for this run, said once on standard error.
#pragma once

#include <memory>

class Profile;

std::unique_ptr<Profile> OpenUserProfile();
