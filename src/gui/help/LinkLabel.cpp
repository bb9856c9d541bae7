/*
 * Turns a QLabel into a link: a left click passes the URL to OpenUrl, and the result decides
 * between the visited colour and an error message. The setters for the visited and underlined
 * states go through Restyle, which derives palette and font from the two flags.
 */
#include "gui/help/LinkLabel.h"

#include "core/help/OpenResults.h"
#include "gui/editor/PainterCanvas.h"
#include "gui/help/OpenUrl.h"

#include <QMouseEvent>
#include <QUrl>

CLinkLabel::CLinkLabel(const QString& text, UrlOpener& opener, Prompt& prompt, QWidget* parent)
    : QLabel(text, parent), m_opener(opener), m_prompt(prompt) {
    // Otherwise QLabel would guess the format and could render a text that looks like HTML as
    // markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    Restyle();
}

void CLinkLabel::Attach() {
    if (m_url.isEmpty())
        m_url = text();
    if (text().isEmpty())
        setText(m_url);
    setCursor(Qt::ArrowCursor);
    SetUrl(m_url);
}

void CLinkLabel::SetUrl(const QString& url) {
    m_url = url;
    // Decoded, so that a mail link's prepared text reads as lines of text.
    setToolTip(QUrl::fromPercentEncoding(url.toUtf8()));
}

void CLinkLabel::SetVisited(bool visited) {
    m_visited = visited;
    Restyle();
}

void CLinkLabel::SetUnderline(bool underline) {
    m_underline = underline;
    Restyle();
}

QColor CLinkLabel::TextColour() const {
    // The lowest byte is red: 0x008B1A55 is red 85, green 26 and blue 139.
    return ColourFromReference(m_visited ? kVisitedColour : kLinkColour);
}

void CLinkLabel::Click() {
    const int result = OpenUrl(m_url, m_opener);
    if (result > kLastOpenFailure) {
        SetVisited(true);
        return;
    }
    // A failure also takes back the visited colour of an earlier success.
    SetVisited(false);
    ShowOpenError(m_prompt, result);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The label gets the release even when the pointer has left it with the button down, so the
    // position test lets the user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Click();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::Restyle() {
    // Changing a copy of the current palette leaves its other colours as they are.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColour());
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(m_underline);
    setFont(underlined);
    update();
}
