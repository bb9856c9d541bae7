// The documents the window walk opens, in a folder of its own: copies of the samples and the
// test documents, random curves (of every size the editor allows, closed or open, with nodes piled
// on one spot, on the axis, far outside the area), and hostile files: cut short, with bytes
// changed, empty, random bytes, a folder, a FIFO, a device, a name that does not exist. And
// the names Save As and the exports' file dialogs write to.
#pragma once

#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <climits>
#include <random>
#include <sys/stat.h>

class WalkDocuments {
public:
    explicit WalkDocuments(std::mt19937& random) {
        if (!m_folder.isValid())
            return;
        // Copies, since the walk saves over the documents it opens.
        for (const char* folder : {VORLAN_EXAMPLES, VORLAN_TEST_DATA})
            for (const QString& name : QDir(folder).entryList({"*.vor"}, QDir::Files))
                if (QFile::copy(QDir(folder).filePath(name), m_folder.filePath(name)))
                    m_paths << m_folder.filePath(name);
        for (int i = 0; i < 24; ++i)
            WriteRandom(random, i);
        const QStringList good = m_paths;
        for (int i = 0; i < 16; ++i)
            WriteSpoiled(random, good[static_cast<qsizetype>(random() % good.size())], i);
        WriteBytes("empty.vor", {});
        QByteArray noise;
        for (int i = 0; i < 300; ++i)
            noise.append(static_cast<char>(random()));
        WriteBytes("noise.vor", noise);
        QDir(m_folder.path()).mkdir("folder.vor");
        m_paths << m_folder.filePath("folder.vor");
        const QString fifo = m_folder.filePath("fifo.vor");
        if (mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0)
            m_paths << fifo;
        const QString device = m_folder.filePath("zero.vor");
        if (QFile::link("/dev/zero", device))
            m_paths << device;
        m_paths << m_folder.filePath("missing.vor");
        m_made = true;
    }

    bool Made() const { return m_made; }
    QString Folder() const { return m_folder.path(); }
    int Count() const { return static_cast<int>(m_paths.size()); }
    QString Pick(std::mt19937& random) const {
        return m_paths[static_cast<qsizetype>(random() % m_paths.size())];
    }
    QString SavePath(std::mt19937& random) const {
        return m_folder.filePath(QString("saved-%1.vor").arg(random() % 8));
    }
    // Every kind of export, now and then into a folder that does not exist.
    QString ExportPath(std::mt19937& random) const {
        static const char* const kEndings[] = {".pov", ".inc", ".wrl", ".stl",
                                               ".obj", ".glb", ".png", ""};
        const QString folder =
            random() % 8 == 0 ? m_folder.filePath("no-such-folder") : m_folder.path();
        return folder + QString("/export-%1%2").arg(random() % 4).arg(kEndings[random() % 8]);
    }

private:
    // Up to a few thousand nodes: an outline of random nodes crosses itself everywhere, and
    // the window must go on answering while the preview fills its cap in the background.
    void WriteRandom(std::mt19937& random, int index) {
        MemoryProfile profile;
        ScriptedPrompt prompt;
        CVorlanEditorDoc doc(profile, prompt);
        doc.OnNewDocument();
        Curve curve;
        const int shape = static_cast<int>(random() % 6);
        const int count =
            shape == 0 ? static_cast<int>(random() % 3000) : static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            int x = static_cast<int>(random() % 1001), y = static_cast<int>(random() % 1001);
            if (shape == 1)
                x = y = 500; // all on one spot
            else if (shape == 2)
                x = 0; // all on the axis
            else if (shape == 3 && random() % 3 == 0)
                x = random() % 2 == 0 ? INT_MAX / 2 : -INT_MAX / 2;
            curve.points.push_back({x, y, static_cast<int>(random() % 2)});
        }
        curve.closed = count >= 3 && random() % 3 == 0;
        doc.ReplaceCurve(curve);
        const QString path = m_folder.filePath(QString("random-%1.vor").arg(index));
        if (doc.OnSaveDocument(path.toStdString()))
            m_paths << path;
    }

    void WriteSpoiled(std::mt19937& random, const QString& from, int index) {
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly))
            return;
        QByteArray bytes = source.readAll();
        if (bytes.isEmpty())
            return;
        if (random() % 2 == 0) {
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        } else {
            const int changes = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < changes; ++i)
                bytes[static_cast<qsizetype>(random() % bytes.size())] =
                    static_cast<char>(random());
        }
        WriteBytes(QString("spoiled-%1.vor").arg(index), bytes);
    }

    void WriteBytes(const QString& name, const QByteArray& bytes) {
        QFile file(m_folder.filePath(name));
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            m_paths << file.fileName();
    }

    QTemporaryDir m_folder;
    QStringList m_paths;
    bool m_made = false;
};
