// A splitter that keeps its panes' share of its size when it is resized, rather than their
// sizes in pixels: after the user drags the bar, the panes keep the proportion it left.
#pragma once

#include <QPointer>
#include <QSplitter>
#include <utility>

class CProportionalSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit CProportionalSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Shares of row 0 and column 0 in percent; the splitter is one row, so only the one
    // along its orientation is used.
    void SetProportions(int rowShare, int columnShare);
    int Share() const { return m_share; }

    static constexpr int kKeyboardStep = 10;
    // Moves the bar with the arrow keys until Enter keeps the move or Escape undoes it; the
    // keys go to the bar alone meanwhile.
    void TrackFromKeyboard();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Extent(const QSize& size) const;
    void ApplyShare(int extent);
    void MoveBarTo(int position);
    void EndTracking(bool keep);

    int m_rowShare = 50;
    int m_columnShare = 50;
    int m_share = 50;
    // The pane sizes of the last layout by the share, to tell them from a drag of the bar.
    std::pair<int, int> m_laidOut{-1, -1};
    bool m_tracking = false;
    int m_trackStart = 0;
    QPointer<QWidget> m_focusBeforeTracking;
};
