// Opening a hyperlink: the desktop's handler first, then `xdg-open`, then the browser that
// $BROWSER names. The opener is an interface so that tests launch nothing.
#pragma once

#include <QString>
#include <QStringList>

class QUrl;
class Prompt;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The desktop's own handler for the URL's scheme; false when there is none.
    virtual bool OpenWithDesktop(const QUrl& url) = 0;
    // Starts the program with these arguments and does not wait for it: 0, or the system
    // error that kept it from starting.
    virtual int Launch(const QString& program, const QStringList& arguments) = 0;
    // The browser's command line from $BROWSER; empty when it is not set.
    virtual QString BrowserCommand() const = 0;
};

// The opener that really opens.
UrlOpener& SystemUrlOpener();

// A result above 32 means success; a failure's result selects its message.
int OpenUrl(const QString& url, UrlOpener& opener);

// The beep and "Unable to open hyperlink:" with the failure's text.
void ShowOpenError(Prompt& prompt, int result);
