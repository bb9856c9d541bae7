/*
 * Holds the background picture of the current document: path, opacity and placement in m_picture,
 * pixels in m_image. A choice or a new placement is written to the profile under m_path and the
 * editor is asked to redraw, which comes back to Paint through the underlay set in the
 * constructor. Placing is a mode run by the event filter: two clicks gather in m_clicks, then a
 * dialog asks their distance and Calibrate works out the placement. m_picture may be set without
 * an image, but an image does not stay without m_picture, which Paint relies on.
 */
#include "gui/picture/BackgroundPictureCommands.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/Prompt.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/picture/BackgroundPictureDialog.h"
#include "gui/picture/CalibrationDialog.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

BackgroundPictureCommands::BackgroundPictureCommands(CVorlanEditorView& editor,
                                                     CVorlanEditorDoc& document, Profile& profile,
                                                     Prompt& prompt, QStatusBar& statusBar)
    : QObject(&editor), m_editor(editor), m_document(document), m_profile(profile),
      m_prompt(prompt), m_statusBar(statusBar), m_path(document.PathName()) {
    editor.SetUnderlay([this](QPainter& painter) { Paint(painter); });
    // Escape is caught as a key of the editor and the clicks as events of its viewport, so placing
    // needs the filter on both.
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
    TakePicture(background_picture::Read(profile, m_path));
}

// Decodes into a local image and moves it to m_image only on success, so after a failure the image
// held before is still there and `failure` has the reason.
bool BackgroundPictureCommands::ReadImage(const QString& path, QString& failure) {
    QImageReader reader(path);
    // A photo is shown the way up its camera says.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        failure = reader.errorString();
        return false;
    }
    // Qt's readers open other formats too, such as BMP; those are turned away here.
    if (reader.format() != "png" && reader.format() != "jpeg") {
        failure = "it is not a PNG or JPEG picture";
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        failure = reader.errorString();
        return false;
    }
    m_image = std::move(image);
    return true;
}

// A picture kept for a document whose file is gone stays chosen, so that it shows again when
// the file is back, until it is removed.
void BackgroundPictureCommands::TakePicture(std::optional<BackgroundPicture> picture) {
    // Points clicked on the old picture mean nothing on the next one, so placing ends first.
    StopPlacing();
    m_picture = std::move(picture);
    // Cleared before the read, since ReadImage leaves m_image alone when it fails and the previous
    // document's picture would go on showing.
    m_image = QImage();
    QString failure;
    if (m_picture && !ReadImage(QString::fromStdString(m_picture->path), failure))
        m_prompt.Warn(QString("The background picture of this document, %1, cannot be shown: "
                              "%2.\nView > Remove Background Picture forgets it.")
                          .arg(QString::fromStdString(m_picture->path), failure)
                          .toStdString());
    Redraw();
}

void BackgroundPictureCommands::ChoosePicture() {
    // Placing by two points is offered ticked only while the document has no picture yet.
    const PictureChoice offered{m_picture ? QString::fromStdString(m_picture->path) : QString(),
                                m_picture ? m_picture->opacity : kDefaultOpacity, !m_picture};
    BackgroundPictureDialog dialog(offered, m_prompt, &m_editor);
    if (dialog.exec() == QDialog::Accepted)
        TakeChoice(dialog.Choice());
}

// Another picture starts filling the area; the same one keeps its placement.
bool BackgroundPictureCommands::TakeChoice(const PictureChoice& chosen) {
    const std::string path = QFileInfo(chosen.path).absoluteFilePath().toStdString();
    // Absolute paths are compared, so a relative spelling of the same file counts as the same
    // picture. Going from 60 to 80 percent on a picture already shown skips this block and changes
    // only the opacity. A picture whose file could not be read before is read again and placed
    // anew.
    if (!m_picture || m_picture->path != path || m_image.isNull()) {
        QString failure;
        if (!ReadImage(chosen.path, failure)) {
            m_prompt.Warn(QString("The picture %1 cannot be shown: %2.")
                              .arg(chosen.path, failure)
                              .toStdString());
            return false;
        }
        m_picture =
            BackgroundPicture{path, chosen.opacity, FitToArea(m_image.width(), m_image.height())};
    }
    m_picture->opacity = chosen.opacity;
    // Saved before placing starts, so giving up with Escape still keeps the picture with the
    // placement it has now.
    Remember();
    Redraw();
    if (chosen.placeByTwoPoints)
        StartPlacing();
    return true;
}

void BackgroundPictureCommands::RemovePicture() {
    StopPlacing();
    m_picture.reset();
    m_image = QImage();
    // Without this the profile would bring the picture back when the document is next opened.
    background_picture::Forget(m_profile, m_path);
    Redraw();
}

void BackgroundPictureCommands::Remember() {
    if (m_picture)
        background_picture::Write(m_profile, m_path, *m_picture);
}

// New and Open bring the new document's picture; Save As takes the picture along to the new
// path, where the old one keeps its own.
void BackgroundPictureCommands::OnDocumentChanged(const DocumentChange& change) {
    if (!change.Has(DocumentPart::File))
        return;
    // Compared before m_path takes the new name, as afterwards the two are equal. A save under the
    // same path is neither replaced nor moved, so the picture stays as it is.
    const bool moved = m_document.PathName() != m_path;
    m_path = m_document.PathName();
    if (change.Replaced())
        TakePicture(background_picture::Read(m_profile, m_path));
    else if (moved)
        Remember();
}

void BackgroundPictureCommands::Redraw() {
    m_editor.Redraw();
}

void BackgroundPictureCommands::Paint(QPainter& painter) const {
    if (m_image.isNull())
        return;
    const PicturePlacement& at = m_picture->placement;
    painter.setOpacity(m_picture->opacity / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size in curve units is pixels times unitsPerPixel: a picture 800 pixels wide at 0.5
    // covers 400 units.
    painter.drawImage(QRectF(at.left, at.top, m_image.width() * at.unitsPerPixel,
                             m_image.height() * at.unitsPerPixel),
                      m_image);
    if (!m_placing || m_clicks.empty())
        return;
    // The first point clicked, as a cross of a few pixels at any scale.
    painter.setOpacity(1);
    QPen pen(Qt::red, 2);
    // A cosmetic pen keeps its width of 2 in pixels however the painter is scaled.
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QPointF first(m_clicks.front().x + 0.5, m_clicks.front().y + 0.5);
    // m11 is the painter's horizontal scale, so dividing by it gives arms of 8 pixels: at a scale
    // of 2 an arm is 4 units long.
    const double arm = 8 / painter.transform().m11();
    painter.drawLine(first - QPointF(arm, 0), first + QPointF(arm, 0));
    painter.drawLine(first - QPointF(0, arm), first + QPointF(0, arm));
}

void BackgroundPictureCommands::StartPlacing() {
    if (m_image.isNull())
        return;
    m_placing = true;
    m_clicks.clear();
    m_editor.viewport()->setCursor(Qt::CrossCursor);
    m_statusBar.showMessage(kFirstClick);
    // The filter sees Escape only if the key goes to the editor, and the focus may still be
    // elsewhere after a menu or dialog.
    m_editor.setFocus(Qt::OtherFocusReason);
}

void BackgroundPictureCommands::StopPlacing() {
    // Callers may stop at any time; when nothing is being placed, the status bar and the cursor
    // are left alone.
    if (!m_placing)
        return;
    m_placing = false;
    m_clicks.clear();
    m_statusBar.clearMessage();
    // The tool's own cursor again.
    m_editor.SetTool(m_editor.CurrentTool());
    Redraw();
}

void BackgroundPictureCommands::TakeClick(Point click) {
    m_clicks.push_back(click);
    if (m_clicks.size() == 1) {
        m_statusBar.showMessage(kSecondClick);
        Redraw();
        return;
    }
    // Copied out before StopPlacing clears m_clicks. The distance is 0 until it is typed, and the
    // first point is offered where it was clicked.
    const Calibration offered{m_clicks[0], m_clicks[1], 0, m_clicks[0]};
    StopPlacing();
    // Asked once the click is over, so that its release does not go to the dialog.
    QTimer::singleShot(0, this, [this, offered] { AskDistance(offered); });
}

// Runs from the event loop after the second click, so the picture may have been removed by then.
// The dialog runs a loop of its own, which is why m_picture is checked again once it closes.
void BackgroundPictureCommands::AskDistance(const Calibration& offered) {
    if (!m_picture)
        return;
    // A copy, so that the dialog's judge and the final calculation start from the same placement.
    const PicturePlacement shown = m_picture->placement;
    CalibrationDialog dialog(
        offered, [shown](const Calibration& typed) { return Calibrate(shown, typed).refusal; },
        m_prompt, &m_editor);
    if (dialog.exec() != QDialog::Accepted || !m_picture)
        return;
    // The dialog accepts only what Calibrate did not refuse from this same start, so the placement
    // is there to be taken.
    m_picture->placement = *Calibrate(shown, dialog.Taken()).placement;
    Remember();
    Redraw();
}

// While placing, the left button's clicks on the editor are the picture's points, not the
// tools', and Escape gives up.
bool BackgroundPictureCommands::eventFilter(QObject* watched, QEvent* event) {
    if (!m_placing)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            break;
        StopPlacing();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != m_editor.viewport() || mouse->button() != Qt::LeftButton)
            break;
        // Qt reports a quick second press as a double click, which is swallowed without adding a
        // point; only plain presses count.
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint at = mouse->position().toPoint();
            // Points are kept in curve units, so scrolling or scaling between the two clicks does
            // not shift the first one.
            TakeClick(m_editor.Viewport().ToCurve({at.x(), at.y()}));
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
