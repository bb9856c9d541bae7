/*
 * Turns the preview settings into fixed-function OpenGL state in the current context: two coloured
 * lights, a shared ambient term, and materials whose diffuse and specular values differ between
 * front and back faces.
 */
#include "gui/preview/SceneGl.h"

#include "core/preview/PreviewLighting.h"

#include <GL/gl.h>

void SendLights(const PreviewSettings& settings) {
    const GlVector4 front = FrontLightPosition(settings.frontLightPosition);
    const GlVector4 back = BackLightPosition(settings.backLightPosition);
    // OpenGL transforms a light position by the modelview matrix in force at this call, so the
    // caller's matrix decides where the lights end up relative to the solid.
    glLightfv(GL_LIGHT0, GL_POSITION, front.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, ColourToGl(settings.frontLight).data());
    glLightfv(GL_LIGHT1, GL_POSITION, back.data());
    glLightfv(GL_LIGHT1, GL_DIFFUSE, ColourToGl(settings.backLight).data());
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kAmbientLight.data());
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
}

void SendMaterial(const PreviewSettings& settings) {
    const MaterialValues m = MaterialFor(settings.object, settings.frontLight);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, MaterialValues::kShininess);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m.frontDiffuse.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, m.frontSpecular.data());
    glMaterialfv(GL_BACK, GL_DIFFUSE, m.backDiffuse.data());
    glMaterialfv(GL_BACK, GL_SPECULAR, m.backSpecular.data());
}
