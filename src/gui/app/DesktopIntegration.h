// Makes the desktop know the program: its launcher entry, the "*.vor" document type and the
// icons, copied into the user's data folder when they are missing there.
#pragma once

// Failures are ignored: the program works without them.
void InstallDesktopFilesForUser();
