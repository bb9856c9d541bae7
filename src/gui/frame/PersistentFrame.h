// A main window that remembers where it was: its normal rectangle and whether it was
// minimized or maximized, restored when it is first shown and stored when it closes.
#pragma once

#include <QMainWindow>

class Profile;

class CPersistentFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CPersistentFrame(Profile& profile, QWidget* parent = nullptr);

    // The first call places and shows the window as it was stored; later calls only show it.
    void ActivateFrame();
    // Writes the placement to the profile ("WindowPos").
    void StorePlacement();

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool InNormalState() const;
    void FollowNormalRect();
    QRect NormalFrameRect() const;

    Profile& m_profile;
    // The frame's position and the window's size when it was last seen in the normal state.
    QRect m_normalRect;
    bool m_firstActivation = true;
    bool m_maximizedBeforeMinimized = false;
};
