/*
 * Sends the camera, lights, material and switches as fixed-function OpenGL state, then draws the
 * built lists under the camera's rotations. SetUpPreview comes first and leaves the modelview
 * matrix selected, which the frame's rotations rely on. The lights are placed outside those
 * rotations, so they stay put while the solid turns. DrawPreviewPicture runs the whole course
 * once: set up, build the lists, draw, delete.
 */
#include "core/gl/PreviewFrame.h"

#include "core/gl/OpenGlSink.h"
#include "core/preview/PreviewGrid.h"
#include "core/preview/PreviewLighting.h"

#include <cmath>
#include <numbers>

std::array<GLdouble, 16> PerspectiveMatrix(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                                           GLdouble zFar) {
    // Half the angle, in radians: 40 degrees gives 20, about 0.349, and a cotangent of about
    // 2.747. At an aspect of 2 the horizontal scale m[0] is then about 1.374.
    const double radians = fovy / 2 * std::numbers::pi / 180;
    const double deltaZ = zFar - zNear;
    const double cotangent = std::cos(radians) / std::sin(radians);
    std::array<GLdouble, 16> m{};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / deltaZ;
    // Puts the negated eye depth into w, so that the division by w makes distant things smaller.
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    return m;
}

void SetProjection(const GlFunctions& gl, float aspect, float distance) {
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // The near plane is the single-precision 0.1 as the projection has always had it.
    gl.MultMatrixd(PerspectiveMatrix(PreviewCamera::kFieldOfView, aspect, static_cast<double>(0.1f),
                                     PreviewCamera::kFarPlane)
                       .data());
    // The distance goes into the projection and not the modelview matrix, so a change of distance
    // moves neither the lights nor the solid in eye space, where lighting is worked out.
    gl.Translatef(0.0f, 0.0f, -distance);
    gl.MatrixMode(GL_MODELVIEW);
}

void SendLights(const GlFunctions& gl, const PreviewSettings& settings) {
    const GlVector4 front = FrontLightPosition(settings.frontLightPosition);
    const GlVector4 back = BackLightPosition(settings.backLightPosition);
    // OpenGL transforms a light's position by the modelview matrix of the moment, so this belongs
    // outside the pushed rotations of a frame.
    gl.Lightfv(GL_LIGHT0, GL_POSITION, front.data());
    gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, ColourToGl(settings.frontLight).data());
    gl.Lightfv(GL_LIGHT1, GL_POSITION, back.data());
    gl.Lightfv(GL_LIGHT1, GL_DIFFUSE, ColourToGl(settings.backLight).data());
    gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, kAmbientLight.data());
    // Back faces are then lit with the normal reversed and with the GL_BACK material, which is why
    // SendMaterial sets both sides.
    gl.LightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    gl.Enable(GL_LIGHT0);
    gl.Enable(GL_LIGHT1);
    gl.Enable(GL_LIGHTING);
}

void SendMaterial(const GlFunctions& gl, const PreviewSettings& settings) {
    const MaterialValues m = MaterialFor(settings.object, settings.frontLight);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
    gl.Materiali(GL_FRONT_AND_BACK, GL_SHININESS, MaterialValues::kShininess);
    gl.Materialfv(GL_FRONT, GL_DIFFUSE, m.frontDiffuse.data());
    gl.Materialfv(GL_FRONT, GL_SPECULAR, m.frontSpecular.data());
    gl.Materialfv(GL_BACK, GL_DIFFUSE, m.backDiffuse.data());
    gl.Materialfv(GL_BACK, GL_SPECULAR, m.backSpecular.data());
}

void SendKeyboardLights(const GlFunctions& gl, const KeyboardLight& light) {
    gl.Lightfv(GL_LIGHT0, GL_POSITION, light.FrontPosition().data());
    gl.Lightfv(GL_LIGHT1, GL_POSITION, light.BackPosition().data());
}

void SetClearColour(const GlFunctions& gl, std::uint32_t colour) {
    const GlVector4 c = ColourToGl(colour);
    gl.ClearColor(c[0], c[1], c[2], c[3]);
}

void SetShading(const GlFunctions& gl, bool smooth) {
    gl.ShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
}

void SetCulling(const GlFunctions& gl, bool culling) {
    if (culling)
        gl.Enable(GL_CULL_FACE);
    else
        gl.Disable(GL_CULL_FACE);
}

void SetUpPreview(const GlFunctions& gl, const PreviewSettings& settings,
                  const PreviewSwitches& switches, float aspect, float distance) {
    SetProjection(gl, aspect, distance);
    SendLights(gl, settings);
    SendMaterial(gl, settings);
    gl.Enable(GL_DEPTH_TEST);
    SetShading(gl, switches.smoothShading);
    gl.ClearDepth(1.0);
    SetClearColour(gl, settings.background);
}

void DrawPreviewFrame(const GlFunctions& gl, OpenGlSink& sink, const PreviewListHandles& lists,
                      GLuint gridList, const PreviewSettings& settings,
                      const PreviewSwitches& switches, const PreviewCamera& camera) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lists.lathe != 0 || lists.prism != 0) {
        gl.PushMatrix();
        const auto rotations = camera.Rotations();
        // Each call multiplies on the right, so the rotation sent last acts on the vertices first.
        // Changing the order changes the view.
        for (int i = 0; i < camera.RotationCount(); ++i) {
            const CameraRotation& r = rotations[static_cast<std::size_t>(i)];
            gl.Rotatef(r.degrees, r.x, r.y, r.z);
        }
        if (switches.gridPlane) {
            // With lighting on, OpenGL would take the colour from the material and ignore Color3f.
            // It goes back on before the solid is drawn.
            gl.Disable(GL_LIGHTING);
            const GlVector4 grid = ColourToGl(settings.grid);
            gl.Color3f(grid[0], grid[1], grid[2]);
            sink.CallList(gridList);
            gl.Enable(GL_LIGHTING);
        }
        sink.CallList(switches.solid == Solid::Lathe ? lists.lathe : lists.prism);
        gl.PopMatrix();
    }
    // Returns only when the drawing is complete, so an off-screen caller can read the pixels
    // afterwards.
    gl.Finish();
}

void DrawPreviewPicture(const GlFunctions& gl, CurveView curve, const SolidSettings& solid,
                        const PreviewSettings& settings, const PreviewSwitches& switches,
                        const PreviewCamera& camera, int width, int height, Prompt& prompt) {
    OpenGlSink sink(gl);
    PreviewListHandles lists;
    GLuint grid = 0;
    // Both sides become float before dividing: 400 by 300 gives 1.333, where whole numbers would
    // give 1.
    SetUpPreview(gl, settings, switches, static_cast<float>(width) / static_cast<float>(height),
                 camera.Distance());
    gl.Viewport(0, 0, width, height);
    BuildGridList(sink, grid);
    // The rebuild is the argument, so the lists are built before culling is set from its result.
    SetCulling(gl, RebuildPreviewLists(curve, solid.Lathe(), solid.Prism(), lists, sink, prompt));
    DrawPreviewFrame(gl, sink, lists, grid, settings, switches, camera);
    // The sink has no destructor that frees OpenGL objects, so the lists must go while it and the
    // context are still there. Names still 0 are skipped.
    sink.DeleteLists({lists.lathe, lists.prism, lists.prismCap, grid});
}
