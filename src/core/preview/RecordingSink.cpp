/*
 * Numbers display lists, routes each recorded call and formats the kept ones as text.
 */
#include "core/preview/RecordingSink.h"

GLuint RecordingSink::GenLists(GLsizei range) {
    Record({GlFunction::GenLists, static_cast<GLuint>(range)});
    const GLuint first = m_nextList;
    // If GenLists(3) returns 1, the next call returns 4.
    m_nextList += static_cast<GLuint>(range);
    return first;
}

void RecordingSink::Record(const GlCall& call) {
    if (m_listener)
        m_listener(call);
    else
        m_calls.push_back(call);
}

std::string RecordingSink::Text() const {
    std::string text;
    for (const GlCall& call : m_calls)
        text += FormatGlCall(call) + '\n';
    return text;
}
