// When the preview rebuilds the solid of a drag: from the newest curve, once the build before
// it has been drawn; never two builds at once, and never one waiting behind another.
#pragma once

class DragRebuildPace {
public:
    // The dragged curve changed; true when a build is to start now.
    bool Moved();
    // The build started last has arrived and its frame is asked for.
    void Arrived();
    // A frame was drawn; true when a build is to start now, the curve having changed since
    // the last one started.
    bool Drawn();
    // The drag is over: nothing is pending, and a build still running is not waited for.
    void Stop();
    bool Idle() const { return m_stage == Stage::Idle; }

private:
    bool StartWhenFree();

    enum class Stage { Idle, Building, Showing };
    Stage m_stage = Stage::Idle;
    bool m_changed = false;
};
