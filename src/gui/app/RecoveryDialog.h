// The start's question after a crash or a kill: the documents that editors no longer running
// left unsaved, each with its name, its folder and the time of its last change, and for each
// a choice, Recover (the default) or Discard. Damaged recovery files are listed on a line of
// their own as lost, with no choice. "Decide Later" keeps every file for the next start.
#pragma once

#include "core/recovery/RecoveryFolder.h"

#include <QDateTime>
#include <QDialog>
#include <vector>

class QRadioButton;

class CRecoveryDialog : public QDialog {
    Q_OBJECT
public:
    CRecoveryDialog(const std::vector<RecoveryOffer>& offers, QWidget* parent = nullptr);

    // One for each offer, in their order.
    std::vector<RecoveryChoice> Choices() const;

    // "Today, 14:03", "Yesterday, 09:10" or the date and time in the locale's short form.
    static QString ChangedText(std::int64_t changedAt, const QDateTime& now);

private:
    std::vector<QRadioButton*> m_recover; // null for a damaged file
};
