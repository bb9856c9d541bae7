/*
 * Copies the settings between the objects that hold them and the one SheetValues that the sheet's
 * pages edit. CopyIn fills a fresh set and CopyBack writes the values back to where they came
 * from, so a setting added to one needs its counterpart in the other. Neither checks a range; the
 * values are stored as they come.
 */
#include "core/settings/SheetValues.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorSettings.h"
#include "core/preview/PreviewSettings.h"

SheetValues CopyIn(const CVorlanEditorDoc& doc, const EditorSettings& editor,
                   const PreviewSettings& preview, bool smoothShading) {
    SheetValues v;
    v.editor.penColor = editor.penColor;
    v.editor.gridColor = editor.gridColor;
    v.editor.backgroundColor = editor.backgroundColor;
    // The curve steps and sections belong to the document, though the pages show them beside view
    // settings.
    v.editor.curveSteps = doc.EditorSteps;
    // Flags kept as numbers become true for anything but 0, and CopyBack writes them as 0 or 1, so
    // a stored 2 would come back as 1.
    v.editor.drawPolygon = editor.drawPolygon != 0;
    v.editor.gridSize = editor.gridSize;
    v.editor.penSize = editor.penSize;

    v.object.objectColor = preview.object;
    v.object.curveSteps = doc.PreviewSteps;
    v.object.sections = doc.Sections;
    v.object.extrusionHeight = doc.ExtrusionHeight;
    v.object.culling = preview.culling != 0;
    v.object.smooth = smoothShading;

    v.environment.background = preview.background;
    v.environment.gridPlane = preview.grid;
    v.environment.backLight = preview.backLight;
    v.environment.frontLight = preview.frontLight;
    v.environment.backLightPosition = preview.backLightPosition;
    v.environment.frontLightPosition = preview.frontLightPosition;

    v.pov.open = doc.open != 0;
    v.pov.objectName = doc.objectName;
    v.pov.conicSweep = doc.conicSweep != 0;
    // This is the document's sweepHeight, a separate value from the ExtrusionHeight that the
    // object page edits, although both fields are called extrusionHeight.
    v.pov.extrusionHeight = doc.sweepHeight;
    v.pov.sturm = doc.sturm != 0;
    v.pov.proportionalFactor = doc.ProportionalFactor;
    v.pov.mapping = MappingIndex(doc.PropMapping);
    v.pov.primitive = doc.primitive;
    return v;
}

CopyBackResult CopyBack(const SheetValues& v, CVorlanEditorDoc& doc, EditorSettings& editor,
                        PreviewSettings& preview, bool smoothShading) {
    editor.penColor = v.editor.penColor;
    editor.gridColor = v.editor.gridColor;
    editor.backgroundColor = v.editor.backgroundColor;
    doc.EditorSteps = v.editor.curveSteps;
    editor.drawPolygon = v.editor.drawPolygon ? 1 : 0;
    editor.gridSize = v.editor.gridSize;
    editor.penSize = v.editor.penSize;

    preview.object = v.object.objectColor;
    doc.PreviewSteps = v.object.curveSteps;
    doc.Sections = v.object.sections;
    doc.ExtrusionHeight = v.object.extrusionHeight;
    preview.culling = v.object.culling ? 1 : 0;

    preview.background = v.environment.background;
    preview.grid = v.environment.gridPlane;
    preview.backLight = v.environment.backLight;
    preview.frontLight = v.environment.frontLight;
    preview.backLightPosition = v.environment.backLightPosition;
    preview.frontLightPosition = v.environment.frontLightPosition;

    doc.open = v.pov.open ? 1 : 0;
    doc.objectName = v.pov.objectName;
    doc.conicSweep = v.pov.conicSweep ? 1 : 0;
    doc.sweepHeight = v.pov.extrusionHeight;
    doc.sturm = v.pov.sturm ? 1 : 0;
    doc.ProportionalFactor = v.pov.proportionalFactor;
    doc.PropMapping = PropMappingFor(v.pov.mapping);
    doc.primitive = v.pov.primitive;
    // Smooth shading has no place in the three targets, so the caller is told only whether it
    // changed and is left to apply it.
    return {v.object.smooth != smoothShading};
}
