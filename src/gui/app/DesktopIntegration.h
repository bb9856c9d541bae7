// Makes the desktop know the program: its launcher entry, the "*.vor" document type and the
// icons, brought up to date in the user's data folder at every start, so that a document
// opened from the file manager goes to the program that ran last, wherever it lies.
#pragma once

#include "core/app/DesktopEntry.h"

#include <QString>
#include <QStringList>
#include <functional>

// Runs one of the desktop's index builders.
using DesktopTool = std::function<void(const QString& program, const QStringList& arguments)>;

// Failures are ignored: the program works without them.
void InstallDesktopFilesForUser();

// Where the binary at `binary` lies, as the launcher entry needs to know it.
ProgramLocation LocateProgram(const QString& binary);

// Rewrites each desktop file under `dataFolder` whose content differs, all at once, and runs
// the index builder of each folder where a file changed.
void RefreshDesktopFiles(const QString& dataFolder, const ProgramLocation& program,
                         const DesktopTool& run);
