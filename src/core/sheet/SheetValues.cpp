/*
 * Moves the settings that the sheet edits between their owners and one plain SheetValues, field by
 * field. CopyIn only reads the owners; CopyBack writes them through the references it is given and
 * turns the types round again, flags into 1 or 0 and indices into enum values. The two functions
 * mirror each other, so a field added to one needs its line in the other, or its edit is lost.
 * Smooth shading stands apart: the caller passes its state to both, and CopyBack merely compares
 * it.
 */
#include "core/sheet/SheetValues.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorSettings.h"
#include "core/preview/PreviewSettings.h"

#include <cassert>

SheetValues CopyIn(const CVorlanEditorDoc& doc, const EditorSettings& editor,
                   const PreviewSettings& preview, bool smoothShading) {
    SheetValues v;
    v.editor.penColour = editor.penColour;
    v.editor.gridColour = editor.gridColour;
    v.editor.backgroundColour = editor.backgroundColour;
    v.editor.curveSteps = doc.curveSettings.steps;
    // The owner keeps this flag as a number and anything but 0 reads as true. CopyBack writes
    // exactly 1 or 0, so a stored 2 would come back as 1.
    v.editor.drawPolygon = editor.drawPolygon != 0;
    v.editor.dragPreview = editor.dragPreview != 0;
    v.editor.gridSize = editor.gridSize;
    v.editor.penSize = editor.penSize;
    v.editor.undoLevels = doc.Levels();

    v.object.objectColour = preview.object;
    // The solid has a step count of its own, separate from the curveSettings.steps that the editor
    // page shows, though both pages call the field curveSteps.
    v.object.curveSteps = doc.solidSettings.steps;
    v.object.sections = doc.solidSettings.sections;
    v.object.extrusionHeight = doc.solidSettings.extrusionHeight;
    v.object.culling = preview.culling != 0;
    v.object.smooth = smoothShading;

    v.environment.background = preview.background;
    v.environment.gridPlane = preview.grid;
    v.environment.backLight = preview.backLight;
    v.environment.frontLight = preview.frontLight;
    v.environment.backLightPosition = preview.backLightPosition;
    v.environment.frontLightPosition = preview.frontLightPosition;
    // The cast relies on StartView numbering its values as the sheet does, EndOn 0 and Side 1;
    // CopyBack spells the same pairs out.
    v.environment.startView = static_cast<int>(preview.startView);
    v.environment.turntableDrag = preview.turntableDrag;

    v.pov.open = doc.povOptions.open;
    v.pov.objectName = doc.povOptions.objectName;
    v.pov.conicSweep = doc.povOptions.conicSweep;
    v.pov.extrusionHeight = doc.povOptions.sweepHeight;
    v.pov.sturm = doc.povOptions.sturm;
    v.pov.scene = doc.povOptions.scene;
    v.pov.proportionalFactor = doc.povOptions.proportionalFactor;
    v.pov.mapping = MappingIndex(doc.povOptions.mapping);
    v.pov.primitive = static_cast<int>(doc.povOptions.primitive);
    return v;
}

// Writes each value whether or not it was edited; the one comparison with an old state is that of
// the smooth-shading switch.
CopyBackResult CopyBack(const SheetValues& v, CVorlanEditorDoc& doc, EditorSettings& editor,
                        PreviewSettings& preview, bool smoothShading) {
    editor.penColour = v.editor.penColour;
    editor.gridColour = v.editor.gridColour;
    editor.backgroundColour = v.editor.backgroundColour;
    doc.curveSettings.steps = v.editor.curveSteps;
    editor.drawPolygon = v.editor.drawPolygon ? 1 : 0;
    editor.dragPreview = v.editor.dragPreview ? 1 : 0;
    editor.gridSize = v.editor.gridSize;
    editor.penSize = v.editor.penSize;
    doc.SetLevels(v.editor.undoLevels);

    preview.object = v.object.objectColour;
    doc.solidSettings.steps = v.object.curveSteps;
    doc.solidSettings.sections = v.object.sections;
    doc.solidSettings.extrusionHeight = v.object.extrusionHeight;
    preview.culling = v.object.culling ? 1 : 0;

    preview.background = v.environment.background;
    preview.grid = v.environment.gridPlane;
    preview.backLight = v.environment.backLight;
    preview.frontLight = v.environment.frontLight;
    preview.backLightPosition = v.environment.backLightPosition;
    preview.frontLightPosition = v.environment.frontLightPosition;
    // Every index other than 1 ends as EndOn, so an out-of-range value cannot reach the enum.
    preview.startView = v.environment.startView == 1 ? StartView::Side : StartView::EndOn;
    preview.turntableDrag = v.environment.turntableDrag;

    doc.povOptions.open = v.pov.open;
    doc.povOptions.objectName = v.pov.objectName;
    doc.povOptions.conicSweep = v.pov.conicSweep;
    doc.povOptions.sweepHeight = v.pov.extrusionHeight;
    doc.povOptions.sturm = v.pov.sturm;
    doc.povOptions.scene = v.pov.scene;
    doc.povOptions.proportionalFactor = v.pov.proportionalFactor;
    doc.povOptions.mapping = PovMappingFor(v.pov.mapping);
    // The cast below checks nothing, and the default of -1 in PovPageValues names no primitive.
    // The assert is gone in builds with NDEBUG, so the caller must see to the range 0 to 2.
    assert(v.pov.primitive >= 0 && v.pov.primitive <= 2 && "the primitive box always has a choice");
    doc.povOptions.primitive = static_cast<PovPrimitive>(v.pov.primitive);
    // `smoothShading` has to be the state at the time of this call: with the switch on and the box
    // ticked the result is false, with the switch off it is true and one toggle brings them
    // together.
    return {v.object.smooth != smoothShading};
}
