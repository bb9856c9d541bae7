// Keeps the recovery file of the document while it is modified, so that the next start after
// a crash or a kill can offer it back. A change only starts a timer: the file is written from
// the event loop, at most once a second, never inside the change itself (a drag changes the
// document only at its release). The file goes once the document is no longer modified
// (saved, or replaced by New or Open after the user said No to saving it) and at a clean
// exit. Undo leaves the modified flag as it is, so the file then follows the undone curve.
#pragma once

#include "core/doc/DocumentObserver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <string>

class CVorlanEditorDoc;

class CRecoveryKeeper : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLeastInterval{1000};

    // Follows `document` until destroyed; `file` is this editor's recovery file for it.
    CRecoveryKeeper(CVorlanEditorDoc& document, std::string file);
    ~CRecoveryKeeper() override;

    const std::string& File() const { return m_file; }
    // Whether a write waits for its timer.
    bool Pending() const { return m_timer.isActive(); }

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    void Write();
    void Remove();

    CVorlanEditorDoc& m_document;
    std::string m_file;
    QTimer m_timer;
    QElapsedTimer m_sinceWrite;
    std::int64_t m_changedAt = 0;
};
