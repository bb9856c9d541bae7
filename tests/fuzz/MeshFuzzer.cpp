// Arbitrary bytes as preview settings and a document, through the lathe and prism builders
// into a sink that checks the stream: every number finite, every glBegin closed by a glEnd
// with nothing but vertices and normals between, unit normals where the builders normalise
// them (or zero where none can be computed), and the strips' vertex counts as the builders'
// formulas give them.
#include "FuzzInput.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/GlSink.h"
#include "core/preview/PreviewLists.h"
#include "core/settings/SettingsTable.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class CheckingSink : public GlSink {
public:
    GLuint GenLists(GLsizei range) override {
        Check(range == 1 && !m_inBegin);
        return ++m_lists;
    }
    void NewList(GLuint list, GLenum /*mode*/) override {
        Check(list != 0 && list <= m_lists && !m_inList && !m_inBegin);
        m_inList = true;
    }
    void EndList() override {
        Check(m_inList && !m_inBegin);
        m_inList = false;
    }
    void CallList(GLuint list) override { Check(list != 0 && list <= m_lists && !m_inBegin); }
    void Begin(GLenum mode) override {
        Check(m_inList && !m_inBegin);
        m_inBegin = true;
        m_mode = mode;
        m_vertices = 0;
    }
    void End() override {
        Check(m_inBegin);
        m_inBegin = false;
        m_strips.push_back({m_mode, m_vertices});
    }
    void Normal3f(GLfloat x, GLfloat y, GLfloat z) override { Normal(x, y, z, 1e-5); }
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override { Vertex(x, y, z); }
    void Normal3d(GLdouble x, GLdouble y, GLdouble z) override { Normal(x, y, z, 1e-9); }
    void Vertex3d(GLdouble x, GLdouble y, GLdouble z) override { Vertex(x, y, z); }
    void Vertex3dv(const GLdouble* v) override { Vertex(v[0], v[1], v[2]); }
    void FrontFace(GLenum mode) override { Check(mode == GL_CW || mode == GL_CCW); }
    void PushMatrix() override { Check(!m_inBegin && ++m_depth == 1); }
    void PopMatrix() override { Check(!m_inBegin && m_depth-- == 1); }
    void Translated(GLdouble x, GLdouble y, GLdouble z) override {
        Check(!m_inBegin && std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
    }

    struct Strip {
        GLenum mode;
        std::size_t vertices;
    };
    // The strips of quads and triangles begun and ended, in order.
    std::vector<Strip> m_strips;

    bool Balanced() const { return !m_inBegin && !m_inList && m_depth == 0; }

private:
    // Normals are given for the vertices that follow, so also between lists (the caps').
    void Normal(double x, double y, double z, double tolerance) {
        Check(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
        const double length = std::sqrt(x * x + y * y + z * z);
        Check(length == 0.0 || std::fabs(length - 1.0) < tolerance * 10);
    }
    void Vertex(double x, double y, double z) {
        Check(m_inBegin && std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
        ++m_vertices;
    }

    GLuint m_lists = 0;
    bool m_inList = false;
    bool m_inBegin = false;
    GLenum m_mode = 0;
    std::size_t m_vertices = 0;
    int m_depth = 0;
};

// The one place that knows the document's fields: settings from the front of the input,
// the curve from the rest.
void LoadFuzzedDocument(FuzzInput& input, CVorlanEditorDoc& doc) {
    SolidSettings& solid = doc.solidSettings;
    solid.sections = input.Within(settings::Sections);
    solid.steps = input.Within(settings::PreviewSteps);
    solid.extrusionHeight = static_cast<float>(input.Between(1, 20000)) / 1000.0f;
    solid.flipNormals = input.Flag();
    doc.LoadFromBytes(input.Rest());
}

std::size_t Pieces(const CVorlanEditorDoc& doc) {
    const auto n = static_cast<std::size_t>(doc.NodeCount());
    if (doc.IsClosed())
        return n >= 3 ? n : 0;
    return n >= 4 ? n - 3 : 0;
}

void CheckLathe(CVorlanEditorDoc& doc, Prompt& prompt) {
    CheckingSink sink;
    PreviewListHandles lists;
    const bool built =
        BuildLatheList(doc.CurveValue(), doc.solidSettings.Lathe(), lists, sink, prompt);
    Check(sink.Balanced());
    Check(built == (Pieces(doc) > 0));
    if (!built)
        return;
    const std::size_t rows = Pieces(doc) * static_cast<std::size_t>(doc.solidSettings.steps) + 1;
    Check(sink.m_strips.size() == static_cast<std::size_t>(doc.solidSettings.sections));
    for (const auto& strip : sink.m_strips)
        Check(strip.mode == GL_QUAD_STRIP && strip.vertices == 2 * rows);
}

void CheckPrism(CVorlanEditorDoc& doc, Prompt& prompt) {
    CheckingSink sink;
    PreviewListHandles lists;
    const bool built =
        BuildPrismLists(doc.CurveValue(), doc.solidSettings.Prism(), lists, sink, prompt);
    Check(sink.Balanced());
    Check(built == doc.IsClosed());
    if (!built)
        return;
    // The caps' triangles come first (the tessellator's choice), then the one side strip.
    const std::size_t ring = Pieces(doc) * static_cast<std::size_t>(doc.solidSettings.steps);
    Check(!sink.m_strips.empty());
    const auto& side = sink.m_strips.back();
    Check(side.mode == GL_QUAD_STRIP && side.vertices == 2 * (ring + 1));
    for (std::size_t i = 0; i + 1 < sink.m_strips.size(); ++i) {
        const auto& cap = sink.m_strips[i];
        Check(cap.mode == GL_TRIANGLES || cap.mode == GL_TRIANGLE_FAN ||
              cap.mode == GL_TRIANGLE_STRIP);
        Check(cap.mode != GL_TRIANGLES || cap.vertices % 3 == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    FuzzInput input(data, size);
    LoadFuzzedDocument(input, doc);
    CheckLathe(doc, prompt);
    CheckPrism(doc, prompt);
    return 0;
}
