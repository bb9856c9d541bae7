// The about box: the logo, the version, a link that starts a bug report in the user's mail
// program and a link to the user manual.
#pragma once

#include <QDialog>

class CLinkLabel;
class Prompt;
class UrlOpener;

class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    CAboutDialog(UrlOpener& opener, Prompt& prompt, QWidget* parent = nullptr);

    CLinkLabel* MailLink() const { return m_mailLink; }
    CLinkLabel* HomePageLink() const { return m_homePageLink; }

private:
    CLinkLabel* m_homePageLink;
    CLinkLabel* m_mailLink;
};

// A mailto: link with no address, the subject and a body that tells the program's, Qt's and
// OpenGL's versions, for the user to send wherever the program came from.
QString BugReportUrl();
// The manual as a page for the desktop's browser: the copy installed beside the program, or
// the build's.
QString ManualPageUrl();
