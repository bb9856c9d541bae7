/*
 * Each relevant document change either removes the recovery file, when the document is unmodified,
 * or notes the time and makes sure that the single-shot timer runs; its timeout writes the current
 * state.
 */
#include "gui/app/RecoveryKeeper.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/AtomicFile.h"
#include "core/recovery/RecoveryFile.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(lcRecovery, "vorlan.recovery", QtWarningMsg)

} // namespace

CRecoveryKeeper::CRecoveryKeeper(CVorlanEditorDoc& document, std::string file)
    : m_document(document), m_file(std::move(file)) {
    m_timer.setSingleShot(true);
    // A coarse timer may fire a little early, and the interval is a promise.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CRecoveryKeeper::Write);
    m_document.AddObserver(*this);
}

CRecoveryKeeper::~CRecoveryKeeper() {
    m_document.RemoveObserver(*this);
    Remove();
}

// Settings and selection marks alone change nothing the file holds that matters; the marks
// go with the next write.
void CRecoveryKeeper::OnDocumentChanged(const DocumentChange& change) {
    if (!change.Has(DocumentPart::Curve) && !change.Has(DocumentPart::File))
        return;
    if (!m_document.IsModified()) {
        m_timer.stop();
        Remove();
        return;
    }
    // Noted even while a write is pending, so the file carries the time of the last change, not of
    // the one that started the timer.
    m_changedAt = QDateTime::currentSecsSinceEpoch();
    if (m_timer.isActive())
        return;
    // Before the first write the interval counts as elapsed, giving a delay of 0; 300 ms after a
    // write the delay is 700 ms.
    const auto since = std::chrono::milliseconds(m_sinceWrite.isValid() ? m_sinceWrite.elapsed()
                                                                        : kLeastInterval.count());
    m_timer.start(std::max(std::chrono::milliseconds(0), kLeastInterval - since));
}

void CRecoveryKeeper::Write() {
    if (!m_document.IsModified())
        return;
    const RecoveryFile file{m_document.PathName(), m_changedAt, m_document.CurrentBytes()};
    if (const auto reason = WriteFileAtomically(m_file, file.Encode()))
        qCWarning(lcRecovery) << "cannot write" << m_file.c_str() << ":" << reason->c_str();
    // Restarted after a failed write too, which spaces out further attempts; the next one comes
    // with the next change.
    m_sinceWrite.start();
}

void CRecoveryKeeper::Remove() {
    std::remove(m_file.c_str());
}
