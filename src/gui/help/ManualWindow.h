// The user manual in a window of its own, read from the program's resources: it needs no
// browser and no network.
#pragma once

#include <QWidget>

class QTextBrowser;
class QTextDocument;

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return m_browser; }

private:
    void FollowLink(const QUrl& url);

    QTextBrowser* m_browser;
};

// The manual's Markdown text from the resources; empty when the program was built without it.
QString ManualMarkdown();
// Fills `document` with the manual; pictures resolve against `base`. Each heading becomes an
// anchor named by HeadingAnchor, so that the manual's "#…" links lead to it.
void LoadManual(QTextDocument& document, const QString& markdown, const QUrl& base);
// "Drawing a profile" → "drawing-a-profile".
QString HeadingAnchor(const QString& heading);
