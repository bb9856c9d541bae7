/*
 * Builds the about box and the two URLs behind its links. BugReportUrl puts the program, Qt and
 * OpenGL versions into a mailto: link, for which OpenGlRenderer creates a short-lived context;
 * ManualPageUrl picks the manual's file. The constructor lays out the widgets first and then sets
 * up the links, whose Attach() has to come before their URL and cursor. Both URLs are computed
 * each time a dialog is constructed.
 */
#include "gui/help/AboutDialog.h"

#include "core/app/Version.h"
#include "gui/help/HelpPictures.h"
#include "gui/help/LinkLabel.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Asked of a context of its own, which it makes current only briefly; whatever context was
// current before is current again afterwards.
QString OpenGlRenderer() {
    // Noted before makeCurrent below, which replaces the thread's current context.
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous != nullptr ? previous->surface() : nullptr;
    // Stays "none" when the context or its surface can't be made, so the report is still written.
    QString text = "none";
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (context.create()) {
        // The surface takes the format the context really got, which may differ from the one
        // requested; makeCurrent needs the two to be compatible.
        surface.setFormat(context.format());
        surface.create();
        if (surface.isValid() && context.makeCurrent(&surface)) {
            QOpenGLFunctions* gl = context.functions();
            // Has to run while the context is current, as glGetString answers for the current one.
            // QString copies the characters, so the text outlives the context.
            text = QString("%1, OpenGL %2")
                       .arg(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)),
                            reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
            context.doneCurrent();
        }
    }
    // Reached on the failing paths as well, so the caller's context is restored whichever way the
    // query went.
    if (previous != nullptr)
        previous->makeCurrent(previousSurface);
    return text;
}

QLabel* RightAligned(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QString BugReportUrl() {
    // One arg() call with all three values fills the places in a single pass, so a "%1" inside a
    // renderer's name would not be taken for a placeholder.
    const QString body = QString("VorlanEditor %1\nQt %2\nOpenGL renderer: %3\n\n"
                                 "What I did:\n\nWhat happened:\n\nWhat I expected:\n")
                             .arg(kProgramVersion, qVersion(), OpenGlRenderer());
    QUrlQuery query;
    query.addQueryItem("subject", "VorlanEditor bug report");
    query.addQueryItem("body", body);
    QUrl url("mailto:");
    url.setQuery(query);
    // Full encoding turns blanks into %20 and line breaks into %0A, which keeps the multi-line
    // body inside one URL; CLinkLabel decodes it again for its tool tip.
    return url.toString(QUrl::FullyEncoded);
}

QString ManualPageUrl() {
    // Beside the installed program, wherever it was installed to.
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../share/doc/vorlan-editor/manual.html";
    // The existence test comes first because canonicalFilePath() returns an empty string for a
    // missing file. It also removes the "..": from /opt/v/bin the result lies under /opt/v/share,
    // if no symbolic links are involved.
    return QUrl::fromLocalFile(QFileInfo::exists(installed)
                                   ? QFileInfo(installed).canonicalFilePath()
                                   : VORLAN_MANUAL_BUILT)
        .toString();
}

CAboutDialog::CAboutDialog(UrlOpener& opener, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      m_homePageLink(new CLinkLabel("Vorlan Editor Home Page", opener, prompt, this)),
      m_mailLink(new CLinkLabel("the VorlanEditor developers", opener, prompt, this)) {
    setWindowTitle("About VorlanEditor...");
    auto* frame = new QGroupBox(this);
    auto* logo = new QLabel(frame);
    logo->setPixmap(LogoPicture(devicePixelRatioF()));
    logo->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("version 1.2", frame);
    version->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(logo, 0, 0, 1, 2);
    grid->addWidget(version, 1, 0, 1, 2);
    // Row 2 holds no widget; it is the gap between the version and the links.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(RightAligned("Made by :", frame), 3, 0);
    // Adding the link to the grid makes the frame its parent in place of the dialog.
    grid->addWidget(m_mailLink, 3, 1);
    grid->addWidget(RightAligned("Web :", frame), 4, 0);
    grid->addWidget(m_homePageLink, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // Ties the dialog to its size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Attach() takes the label's text as URL and resets the cursor to the arrow, so calling it
    // after the lines below would lose the cursors set there.
    m_homePageLink->Attach();
    m_mailLink->Attach();
    m_mailLink->SetUrl(BugReportUrl());
    m_mailLink->setCursor(MailCursor());
    m_mailLink->SetUnderline(false);
    m_homePageLink->SetUrl(ManualPageUrl());
    m_homePageLink->setCursor(Qt::PointingHandCursor);
}
