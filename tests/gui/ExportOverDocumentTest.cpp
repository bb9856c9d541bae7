// File > Export onto the open document's own file, by its name or through a link: refused with
// a message naming the document, before any further dialog and before a byte is written.
#include "GuiSession.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(ExportOverTheDocument, EachExportRefusesTheOpenDocumentsFile) {
    ClearProfile();
    QTemporaryDir dir;
    const QString document =
        WriteDocument(dir, "cup.vor", {{20, 100}, {20, 200}, {200, 400}, {20, 600}, {20, 700}});
    std::filesystem::create_hard_link(document.toStdString(),
                                      dir.filePath("cup.wrl").toStdString());
    ASSERT_TRUE(QFile::link(document, dir.filePath("cup.stl")));
    const QByteArray bytes = Contents(document);
    GuiSession session;
    ASSERT_TRUE(session.Start({document}));
    struct Row {
        CommandId command;
        QString target;
    } const rows[] = {
        {CommandId::ExportPov, document},
        {CommandId::ExportVrml, document},
        {CommandId::ExportMesh, dir.filePath("cup.stl")}, // a link to it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target.toStdString());
        Put(document, bytes);
        session.prompt.shown.clear();
        // The file dialog is answered with the target, and its question whether to replace
        // the file with Yes; any dialog after it is noted and accepted.
        QStringList later;
        bool named = false;
        bool replacing = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                if (!std::exchange(named, true)) {
                    files->selectFile(row.target);
                    QTimer::singleShot(0, files,
                                       [files] { static_cast<QDialog*>(files)->accept(); });
                }
            } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                replacing = true;
                question->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                later << dialog->metaObject()->className();
                dialog->accept();
            }
        });
        answer.start(20);
        session.Frame()->Action(row.command)->trigger();
        answer.stop();
        EXPECT_TRUE(replacing) << "the file dialog asked whether to replace the file";
        EXPECT_EQ(Contents(document), bytes) << "the document was written over";
        EXPECT_TRUE(later.isEmpty()) << later.join(", ").toStdString();
        EXPECT_EQ(session.prompt.Texts(),
                  std::vector<std::string>{"Cannot export over the open document \"" +
                                           document.toStdString() + "\". Choose another file."});
    }
    EXPECT_FALSE(session.Doc().IsModified());
    session.Close();
}

} // namespace
