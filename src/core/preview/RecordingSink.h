// A GlSink that keeps every call as data, for the tests, or hands each one on as it comes,
// for the command-line tool's printing. It hands out list handles 1, 2, 3 ...
#pragma once

#include "core/preview/GlCall.h"
#include "core/preview/GlSink.h"

#include <functional>
#include <string>
#include <vector>

class RecordingSink : public GlSink {
public:
    using Listener = std::function<void(const GlCall&)>;

    RecordingSink() = default;
    // Every call goes to the listener instead of being kept.
    explicit RecordingSink(Listener listener) : m_listener(std::move(listener)) {}

    GLuint GenLists(GLsizei range) override;
    void NewList(GLuint list, GLenum mode) override { Record({GlFunction::NewList, list, mode}); }
    void EndList() override { Record({GlFunction::EndList}); }
    void CallList(GLuint list) override { Record({GlFunction::CallList, list}); }
    void Begin(GLenum mode) override { Record({GlFunction::Begin, 0, mode}); }
    void End() override { Record({GlFunction::End}); }
    void Normal3f(GLfloat x, GLfloat y, GLfloat z) override {
        RecordVector(GlFunction::Normal3f, x, y, z);
    }
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override {
        RecordVector(GlFunction::Vertex3f, x, y, z);
    }
    void Normal3d(GLdouble x, GLdouble y, GLdouble z) override {
        RecordVector(GlFunction::Normal3d, x, y, z);
    }
    void Vertex3d(GLdouble x, GLdouble y, GLdouble z) override {
        RecordVector(GlFunction::Vertex3d, x, y, z);
    }
    void Vertex3dv(const GLdouble* v) override {
        RecordVector(GlFunction::Vertex3dv, v[0], v[1], v[2]);
    }
    void FrontFace(GLenum mode) override { Record({GlFunction::FrontFace, 0, mode}); }
    void PushMatrix() override { Record({GlFunction::PushMatrix}); }
    void PopMatrix() override { Record({GlFunction::PopMatrix}); }
    void Translated(GLdouble x, GLdouble y, GLdouble z) override {
        RecordVector(GlFunction::Translated, x, y, z);
    }

    const std::vector<GlCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // The kept calls, one line each.
    std::string Text() const;

private:
    void Record(const GlCall& call);
    void RecordVector(GlFunction function, double x, double y, double z) {
        Record({function, 0, 0, {x, y, z}});
    }

    Listener m_listener;
    std::vector<GlCall> m_calls;
    GLuint m_nextList = 1;
};
