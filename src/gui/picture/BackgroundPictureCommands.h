// The picture to trace under the curve: View > Background Picture... loads it (through Qt's
// readers, PNG or JPEG) and sets its opacity, two clicks on it and their distance place it,
// View > Remove Background Picture takes it away. The editor paints it under the grid, through
// the viewport, so it follows the scroll and the scale. Each document's picture is kept in the
// profile under the document's path: opening the document brings it back, Save As takes it
// along, New shows none.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "core/picture/BackgroundPicture.h"
#include "gui/picture/BackgroundPictureDialog.h"

#include <QImage>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

class CVorlanEditorDoc;
class CVorlanEditorView;
class Profile;
class Prompt;
class QPainter;
class QStatusBar;

class BackgroundPictureCommands : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    static constexpr const char* kFirstClick =
        "Click the first of two points on the picture whose distance you know (Esc gives up).";
    static constexpr const char* kSecondClick = "Now click the second point (Esc gives up).";

    // The editor paints the picture; the instructions of the placement go to `statusBar`.
    BackgroundPictureCommands(CVorlanEditorView& editor, CVorlanEditorDoc& document,
                              Profile& profile, Prompt& prompt, QStatusBar& statusBar);

    // View > Background Picture...
    void ChoosePicture();
    // What the dialog's OK does; false when the picture cannot be read, which is said.
    bool TakeChoice(const PictureChoice& chosen);
    // View > Remove Background Picture.
    void RemovePicture();
    // Two clicks on the picture, then their distance.
    void StartPlacing();

    // A picture is chosen for the document, also when its file could not be read.
    bool HasPicture() const { return m_picture.has_value(); }
    const std::optional<BackgroundPicture>& Picture() const { return m_picture; }
    const QImage& Image() const { return m_image; }
    bool Placing() const { return m_placing; }

    void OnDocumentChanged(const DocumentChange& change) override;
    // Paints the picture, with the painter in curve units.
    void Paint(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the picture's file; a failure is said and leaves no image.
    bool ReadImage(const QString& path, QString& failure);
    void TakePicture(std::optional<BackgroundPicture> picture);
    void Remember();
    void TakeClick(Point click);
    void AskDistance(const Calibration& offered);
    void StopPlacing();
    void Redraw();

    CVorlanEditorView& m_editor;
    CVorlanEditorDoc& m_document;
    Profile& m_profile;
    Prompt& m_prompt;
    QStatusBar& m_statusBar;
    std::optional<BackgroundPicture> m_picture;
    QImage m_image;
    // The document's path the picture is kept under.
    std::string m_path;
    bool m_placing = false;
    std::vector<Point> m_clicks;
};
