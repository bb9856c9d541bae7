#include "gui/app/RecoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

// Past this many documents the list scrolls instead of growing past the screen.
constexpr int kRowsShownWhole = 6;

QString DocumentName(const std::string& path) {
    return path.empty() ? QStringLiteral("Untitled")
                        : QFileInfo(QFile::decodeName(path.c_str())).fileName();
}

QString FolderText(const std::string& path) {
    return path.empty() ? QStringLiteral("never saved")
                        : QFileInfo(QFile::decodeName(path.c_str())).absolutePath();
}

QLabel* Secondary(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString CRecoveryDialog::ChangedText(std::int64_t changedAt, const QDateTime& now) {
    const QDateTime changed = QDateTime::fromSecsSinceEpoch(changedAt, now.timeZone());
    const QLocale locale;
    const QString time = locale.toString(changed.time(), QLocale::ShortFormat);
    const qint64 days = changed.date().daysTo(now.date());
    if (days == 0)
        return "Today, " + time;
    if (days == 1)
        return "Yesterday, " + time;
    return locale.toString(changed, QLocale::ShortFormat);
}

CRecoveryDialog::CRecoveryDialog(const std::vector<RecoveryOffer>& offers, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Recover Unsaved Documents");
    auto* heading = new QLabel("<b>VorlanEditor ended without saving these documents.</b>", this);
    auto* explanation = new QLabel(
        "Recover opens a document as it was at its last change, still unsaved: save it to keep "
        "it. Discard throws its unsaved changes away for good.",
        this);
    explanation->setWordWrap(true);

    auto* list = new QWidget;
    auto* rows = new QGridLayout(list);
    rows->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    rows->addWidget(Secondary("Document", list), 0, 0);
    rows->addWidget(Secondary("Last changed", list), 0, 1);
    const QDateTime now = QDateTime::currentDateTime();
    int row = 1;
    for (std::size_t i = 0; i < offers.size(); ++i, row += 2) {
        const RecoveryOffer& offer = offers[i];
        if (offer.damaged) {
            auto* lost = new QLabel(
                "A recovery file was damaged: nothing in it can be recovered, and it will be "
                "removed.",
                list);
            lost->setWordWrap(true);
            lost->setToolTip(QFile::decodeName(offer.file.c_str()));
            rows->addWidget(lost, row, 0, 1, 4);
            m_recover.push_back(nullptr);
            continue;
        }
        auto* name = new QLabel(DocumentName(offer.contents.documentPath), list);
        name->setTextFormat(Qt::PlainText);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        rows->addWidget(name, row, 0);
        rows->addWidget(Secondary(FolderText(offer.contents.documentPath), list), row + 1, 0);
        rows->addWidget(new QLabel(ChangedText(offer.contents.changedAt, now), list), row, 1);
        auto* recover = new QRadioButton("Recover", list);
        auto* discard = new QRadioButton("Discard", list);
        recover->setObjectName(QString("Recover%1").arg(i));
        discard->setObjectName(QString("Discard%1").arg(i));
        auto* choice = new QButtonGroup(list);
        choice->addButton(recover);
        choice->addButton(discard);
        recover->setChecked(true);
        rows->addWidget(recover, row, 2);
        rows->addWidget(discard, row, 3);
        m_recover.push_back(recover);
    }
    rows->setColumnStretch(0, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->adjustSize();
    const int shown = std::min(row, 1 + 2 * kRowsShownWhole);
    scroll->setMinimumHeight(list->sizeHint().height() * shown / std::max(row, 1));
    scroll->setMinimumWidth(list->sizeHint().width() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    buttons->addButton("Decide Later", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
}

std::vector<RecoveryChoice> CRecoveryDialog::Choices() const {
    std::vector<RecoveryChoice> choices;
    for (const QRadioButton* recover : m_recover)
        choices.push_back(recover != nullptr && recover->isChecked() ? RecoveryChoice::Recover
                                                                     : RecoveryChoice::Discard);
    return choices;
}
