/*
 * Runs the export as a chain of steps that stops with false at the first failure: validation
 * yields the measure that both texts need, then the export is written, then the optional scene.
 */
#include "core/export/PovExport.h"

#include "core/export/ExportFile.h"
#include "core/export/Identifiers.h"
#include "core/export/PovWriter.h"
#include "core/platform/Prompt.h"

#include <optional>

bool WritePovFile(CurveView curve, const CurveSettings& sampling, const PovOptions& options,
                  const SceneStyle& style, const std::string& path, Prompt& prompt) {
    const auto measure =
        ValidatePovExport(curve, sampling, options, PovRoute::File, options.primitive, prompt);
    if (!measure)
        return false;
    // Settled before anything is written, so a refused scene name leaves no export behind.
    std::optional<std::string> scenePath;
    if (options.scene) {
        scenePath = ScenePathFor(path);
        if (!scenePath) {
            prompt.Warn(kSceneOverExport);
            return false;
        }
    }
    if (!WriteExportFile(path, PovText(curve, options, PovRoute::File, options.primitive, *measure),
                         prompt))
        return false;
    if (!scenePath)
        return true;
    const SceneStand stand = StandOnFloor(curve, options, *measure);
    const SceneLook look = LookThrough(FramingCamera(stand.box), style);
    // The scene includes the export by bare file name, without its folder. If this write fails,
    // the export already written stays.
    return WriteExportFile(*scenePath, PovSceneText(curve, options, *measure, look, FileName(path)),
                           prompt);
}
