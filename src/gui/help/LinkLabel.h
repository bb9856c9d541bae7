// A text label that behaves as a hyperlink: blue until it was opened, then purple,
// underlined unless told otherwise, with its own cursor and its URL as tool tip; a click
// opens the URL and shows why when that fails.
#pragma once

#include <QLabel>
#include <cstdint>

class Prompt;
class UrlOpener;

class CLinkLabel : public QLabel {
    Q_OBJECT
public:
    // Colour references, 0x00BBGGRR.
    static constexpr std::uint32_t kLinkColour = 0x00EE0000;
    static constexpr std::uint32_t kVisitedColour = 0x008B1A55;

    CLinkLabel(const QString& text, UrlOpener& opener, Prompt& prompt, QWidget* parent = nullptr);

    // Takes the text as URL when no URL is set, or shows the URL when there is no text; the
    // cursor goes back to the arrow.
    void Attach();
    void SetUrl(const QString& url);
    void SetVisited(bool visited);
    void SetUnderline(bool underline);
    QString Url() const { return m_url; }
    bool Visited() const { return m_visited; }
    bool Underlined() const { return m_underline; }
    // The colour the text is drawn in now.
    QColor TextColour() const;
    // Opens the URL, as a click does.
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Restyle();

    UrlOpener& m_opener;
    Prompt& m_prompt;
    bool m_visited = false;
    bool m_underline = true;
    QString m_url;
};
