#include "core/preview/DragRebuildPace.h"

bool DragRebuildPace::Moved() {
    m_changed = true;
    return StartWhenFree();
}

void DragRebuildPace::Arrived() {
    if (m_stage == Stage::Building)
        m_stage = Stage::Showing;
}

// A frame drawn while the build runs is some other repaint, and frees nothing.
bool DragRebuildPace::Drawn() {
    if (m_stage != Stage::Showing)
        return false;
    m_stage = Stage::Idle;
    return StartWhenFree();
}

void DragRebuildPace::Stop() {
    m_stage = Stage::Idle;
    m_changed = false;
}

bool DragRebuildPace::StartWhenFree() {
    if (m_stage != Stage::Idle || !m_changed)
        return false;
    m_stage = Stage::Building;
    m_changed = false;
    return true;
}
