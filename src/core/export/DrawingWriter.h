// A profile drawing as the files a printer or a cutter takes: SVG, the whole sheet at full
// size on one canvas in millimetres, and PDF, one page per tile of the chosen paper.
#pragma once

#include "core/export/ProfileDrawing.h"

#include <string>
#include <string_view>

class Prompt;
struct MeshExportSettings;
struct MeshSource;

std::string DrawingSvg(const ProfileDrawing& drawing);
std::string DrawingPdf(const ProfileDrawing& drawing);

// Whether the path ends in ".svg" or ".pdf", in any case.
bool IsDrawingPath(const std::string& path);
// Draws the curve at the size the mesh export would give it and writes the file its
// extension names; on a refusal or a failed write the user hears why and nothing is written.
bool WriteDrawingFile(const MeshSource& source, const MeshExportSettings& settings,
                      const DrawingPaper& paper, std::string_view name, const std::string& path,
                      Prompt& prompt);
