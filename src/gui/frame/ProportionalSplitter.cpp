#include "frame/ProportionalSplitter.h"

#include "frame/SplitterShare.h"

#include <QResizeEvent>

CProportionalSplitter::CProportionalSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

void CProportionalSplitter::SetProportions(int rowShare, int columnShare) {
    m_rowShare = rowShare;
    m_columnShare = columnShare;
    m_share = orientation() == Qt::Horizontal ? columnShare : rowShare;
}

int CProportionalSplitter::Extent(const QSize& size) const {
    return orientation() == Qt::Horizontal ? size.width() : size.height();
}

// The second pane takes whatever the truncation of both sizes leaves over, as the last pane of
// a splitter does, so the first pane keeps exactly its share.
void CProportionalSplitter::ApplyShare(int extent) {
    const int minimum = orientation() == Qt::Horizontal ? kMinimumPaneWidth : 10;
    const int first = PaneSizes(m_share, extent, handleWidth(), minimum).first;
    setSizes({first, std::max(minimum, extent - handleWidth() - first)});
    const QList<int> laidOut = sizes();
    m_laidOut = {laidOut[0], laidOut[1]};
}

// Before the first layout the panes have no size yet, and the initial share applies.
void CProportionalSplitter::resizeEvent(QResizeEvent* event) {
    if (event->size().width() == 0 || event->size().height() == 0)
        return;
    const QList<int> before = sizes();
    const bool laidOut = count() == 2 && before[0] > 0 && before[1] >= 0 &&
                         event->oldSize().isValid() && Extent(event->oldSize()) > 0;
    if (laidOut)
        m_share = ShareBeforeResize(m_share, m_laidOut, before[0], before[1]);
    QSplitter::resizeEvent(event);
    if (count() == 2)
        ApplyShare(Extent(event->size()));
}
