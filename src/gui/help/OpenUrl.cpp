/*
 * Tries up to three ways of opening a URL and stops at the first that succeeds. OpenUrl reaches
 * the system only through the UrlOpener it is given, and SystemOpener does the real work with Qt.
 * Launch answers with 0 or an errno value, which must pass through DesktopOpenerResult or
 * LaunchResult before it is a result that ShowOpenError can explain.
 */
#include "gui/help/OpenUrl.h"

#include "core/help/BrowserCommand.h"
#include "core/help/OpenResults.h"
#include "core/platform/Prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace {

class SystemOpener : public UrlOpener {
public:
    bool OpenWithDesktop(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    int Launch(const QString& program, const QStringList& arguments) override {
        // A name with a slash is used as a path; a bare name is searched for in PATH and comes
        // back empty when not found.
        const QString path =
            program.contains('/') ? program : QStandardPaths::findExecutable(program);
        const QFileInfo file(path);
        if (path.isEmpty() || !file.exists())
            return ENOENT;
        // Reached in practice by programs given as a path, because findExecutable returns only
        // executable files.
        if (!file.isExecutable())
            return EACCES;
        // Qt tells no reason when a found, executable program fails to start.
        return QProcess::startDetached(path, arguments) ? 0 : EIO;
    }

    QString BrowserCommand() const override { return qEnvironmentVariable("BROWSER"); }
};

} // namespace

UrlOpener& SystemUrlOpener() {
    static SystemOpener opener;
    return opener;
}

int OpenUrl(const QString& url, UrlOpener& opener) {
    if (opener.OpenWithDesktop(QUrl(url)))
        return kOpenSucceeded;
    // Started with an argument list, never through a shell, so the URL cannot become a command.
    const int desktop = DesktopOpenerResult(opener.Launch("xdg-open", {url}));
    // A failure is kept, not returned yet: it becomes the answer if $BROWSER yields no command.
    if (desktop > kLastOpenFailure)
        return desktop;
    const std::vector<std::string> browser =
        BrowserArguments(opener.BrowserCommand().toStdString(), url.toStdString());
    if (browser.empty())
        return desktop;
    QStringList arguments;
    // The first element is the program itself. Starting at begin() + 1 is valid only because an
    // empty list has returned above.
    for (auto it = browser.begin() + 1; it != browser.end(); ++it)
        arguments << QString::fromStdString(*it);
    // Once the browser has been tried, its result replaces the failure of xdg-open.
    return LaunchResult(opener.Launch(QString::fromStdString(browser.front()), arguments));
}

void ShowOpenError(Prompt& prompt, int result) {
    QApplication::beep();
    prompt.Warn(OpenErrorText(result));
}
