/*
 * Shows the manual's Markdown in a text browser and turns clicks on its links into scrolling. The
 * constructor reads the text and passes it to LoadManual, which lays it out and then names an
 * anchor at each heading. A click comes back as a signal to FollowLink, which scrolls to the
 * anchor named by the URL's fragment. A link therefore works only if its fragment is spelled
 * exactly as HeadingAnchor spells the heading.
 */
#include "gui/help/ManualWindow.h"

#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const kManualResource = ":/manual/manual.md";

void AnchorHeadings(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextCursor cursor(block);
        // The selection spans the heading's text, since a character format merged without a
        // selection would not mark the existing text.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({HeadingAnchor(block.text())});
        // Merging adds the anchor and leaves the heading's own size and weight as they were.
        cursor.mergeCharFormat(anchor);
    }
}

} // namespace

// Keeps letters and digits in lower case and turns a run of spaces and hyphens into one hyphen.
// "Save & Load" gives "save-load": the first space adds the hyphen, "&" is dropped, and the second
// space finds a hyphen already at the end.
QString HeadingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber())
            anchor += c;
        else if ((c == ' ' || c == '-') && !anchor.isEmpty() && !anchor.endsWith('-'))
            anchor += '-';
    }
    while (anchor.endsWith('-'))
        anchor.chop(1);
    return anchor;
}

QString ManualMarkdown() {
    QFile file(kManualResource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void LoadManual(QTextDocument& document, const QString& markdown, const QUrl& base) {
    document.setBaseUrl(base);
    document.setDocumentMargin(14);
    document.setMarkdown(markdown);
    // Has to follow setMarkdown, which replaces the document's whole content and any anchors with
    // it.
    AnchorHeadings(document);
}

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("VorlanEditor User Manual");
    setObjectName("ManualWindow");
    m_browser = new QTextBrowser(this);
    // The browser would otherwise load a clicked link as a new source; now it only emits
    // anchorClicked.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    LoadManual(*m_browser->document(), ManualMarkdown(), QUrl("qrc:/manual/"));
    m_browser->moveCursor(QTextCursor::Start);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &ManualWindow::FollowLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Wide enough for the screenshots at their own size.
    resize(960, 760);
}

void ManualWindow::FollowLink(const QUrl& url) {
    // The manual links only to its own sections.
    if (url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());
}
