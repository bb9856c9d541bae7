/*
 * Builds the whole dialog in the constructor: an introduction that depends on how many documents
 * can be recovered, a scrolling grid with one entry per offer, and the buttons. While the grid is
 * filled, m_recover receives one element per offer, and Choices later reads the answers back from
 * those radio buttons. The dialog itself neither opens nor deletes anything; it reports choices,
 * and whether they count is told by accept or reject.
 */
#include "gui/app/RecoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Past this many documents the list scrolls instead of growing past the screen.
constexpr int kRowsShownWhole = 6;

// Longer names and folders are shortened in the middle, whole in their tool tips.
constexpr int kLongestShownChars = 48;

// An empty path stands for a document that has no file yet, here and in FolderText.
QString DocumentName(const std::string& path) {
    return path.empty() ? QStringLiteral("Untitled")
                        : QFileInfo(QFile::decodeName(path.c_str())).fileName();
}

QString FolderText(const std::string& path) {
    return path.empty() ? QStringLiteral("never saved")
                        : QFileInfo(QFile::decodeName(path.c_str())).absolutePath();
}

QLabel* ShortenedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    // File names may contain characters that look like markup; plain text shows them as they are.
    label->setTextFormat(Qt::PlainText);
    const int width = label->fontMetrics().averageCharWidth() * kLongestShownChars;
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideMiddle, width);
    label->setText(shown);
    if (shown != text)
        label->setToolTip(text);
    return label;
}

QLabel* Name(const QString& text, QWidget* parent) {
    QLabel* label = ShortenedLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* Secondary(const QString& text, QWidget* parent) {
    QLabel* label = ShortenedLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The locale's short time without its seconds: a minute tells a change well enough.
QString ShortTime(const QLocale& locale, QTime time) {
    // Working on the locale's own format keeps its order and its AM/PM mark: "h:mm:ss AP" becomes
    // "h:mm AP", and a format without seconds stays as it is.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression("[:.]ss"));
    return locale.toString(time, format);
}

} // namespace

QString CRecoveryDialog::ChangedText(std::int64_t changedAt, const QDateTime& now) {
    // Put into the time zone of `now`, so that both dates below belong to the same calendar.
    const QDateTime changed = QDateTime::fromSecsSinceEpoch(changedAt, now.timeZone());
    const QLocale locale;
    const QString time = ShortTime(locale, changed.time());
    // Counts calendar days, not spans of 24 hours: a change at 23:50 seen at 00:10 is "Yesterday".
    // A change dated after today gives a negative count and falls through to the full date.
    const qint64 days = changed.date().daysTo(now.date());
    if (days == 0)
        return "Today, " + time;
    if (days == 1)
        return "Yesterday, " + time;
    return locale.toString(changed.date(), QLocale::ShortFormat) + ", " + time;
}

CRecoveryDialog::CRecoveryDialog(const std::vector<RecoveryOffer>& offers, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Recover Unsaved Documents");
    auto* heading = new QLabel("<b>VorlanEditor ended without saving these documents.</b>", this);
    // Damaged files open no window, so they do not count towards the sentence about further
    // windows.
    const auto documents = std::count_if(offers.begin(), offers.end(),
                                         [](const RecoveryOffer& offer) { return !offer.damaged; });
    QString text = "Recover opens a document as it was at its last change, still unsaved: save "
                   "it to keep it. Discard throws its unsaved changes away for good. ";
    if (documents > 1)
        text += "The first document recovered opens here, each further one in a window of its "
                "own. ";
    text += "Choose for each document, then press OK; Decide Later keeps them all for the next "
            "start.";
    auto* explanation = new QLabel(text, this);
    explanation->setWordWrap(true);

    // Made without a parent, as the scroll area takes ownership of it in setWidget below.
    auto* list = new QWidget;
    auto* rows = new QGridLayout(list);
    rows->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    rows->setVerticalSpacing(0);
    rows->addWidget(Secondary("Document", list), 0, 0);
    rows->addWidget(Secondary("Last changed", list), 0, 1);
    const QDateTime now = QDateTime::currentDateTime();
    // Each entry is a name line and a folder line, after a gap.
    int row = 1;
    // Entry i takes the grid rows 1 + 3i (gap), 2 + 3i (name) and 3 + 3i (folder), after the
    // header in row 0. The step stands in the loop header so that the `continue` for a damaged
    // file advances the row too. Afterwards `row` is the number of rows, 7 for two offers.
    for (std::size_t i = 0; i < offers.size(); ++i, row += 3) {
        const RecoveryOffer& offer = offers[i];
        rows->setRowMinimumHeight(row, fontMetrics().height() / 2);
        if (offer.damaged) {
            rows->addWidget(Name("Damaged recovery file", list), row + 1, 0);
            rows->addWidget(
                Secondary(QFileInfo(QFile::decodeName(offer.file.c_str())).fileName(), list),
                row + 2, 0);
            rows->addWidget(new QLabel("Nothing in it can be recovered; it will be removed.", list),
                            row + 1, 1, 1, 3);
            // The null holds the place of the damaged file, so that positions in m_recover and in
            // the offers stay equal.
            m_recover.push_back(nullptr);
            continue;
        }
        rows->addWidget(Name(DocumentName(offer.contents.documentPath), list), row + 1, 0);
        rows->addWidget(Secondary(FolderText(offer.contents.documentPath), list), row + 2, 0);
        rows->addWidget(new QLabel(ChangedText(offer.contents.changedAt, now), list), row + 1, 1);
        auto* recover = new QRadioButton("Recover", list);
        auto* discard = new QRadioButton("Discard", list);
        recover->setObjectName(QString("Recover%1").arg(i));
        discard->setObjectName(QString("Discard%1").arg(i));
        // Radio buttons with the same parent exclude one another by default, which would allow a
        // single choice for the whole list; a group per document confines this to its own pair.
        auto* choice = new QButtonGroup(list);
        choice->addButton(recover);
        choice->addButton(discard);
        recover->setChecked(true);
        rows->addWidget(recover, row + 1, 2);
        rows->addWidget(discard, row + 1, 3);
        m_recover.push_back(recover);
    }
    rows->setColumnStretch(0, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->adjustSize();
    // The header and six entries make 19 rows. With ten offers there are 31, and the least height
    // is 19/31 of the list's, an approximation as the rows differ in height; up to six offers the
    // list is shown whole.
    const int shown = std::min(row, 1 + 3 * kRowsShownWhole);
    scroll->setMinimumHeight(list->sizeHint().height() * shown / std::max(row, 1));
    // Room for the vertical scroll bar is added because horizontal scrolling is off, and the bar
    // would otherwise cover part of the last column.
    scroll->setMinimumWidth(list->sizeHint().width() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    // The reject role leads to the same result as closing the dialog with Escape.
    buttons->addButton("Decide Later", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(scroll, 1);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(buttons);
}

std::vector<RecoveryChoice> CRecoveryDialog::Choices() const {
    std::vector<RecoveryChoice> choices;
    // A damaged file has no button and is answered with Discard, which keeps the result as long as
    // the offers.
    for (const QRadioButton* recover : m_recover)
        choices.push_back(recover != nullptr && recover->isChecked() ? RecoveryChoice::Recover
                                                                     : RecoveryChoice::Discard);
    return choices;
}
