// What the frame tests share: a program folder of their own (the stand-in
// library copied in, its serial port file, the settings file), a scripted
// message seam with a hook, and the simulated receiver on a pseudo-terminal.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <functional>
#include <memory>

#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "frame/QtMessageSeam.h"
#include "frame/frmMain.h"
#include "common/ProgramPaths.h"
#include "settings/ProgramSettings.h"
#include "settings/SystemInfo.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

// A program folder in a temporary directory: the program directory points
// at it while it lives, so parallel tests never share a file.
class TProgramFolder {
public:
    explicit TProgramFolder(bool withLibrary = true)
    {
        SetProgramDirectory(dir_.path().toStdString());
        if (withLibrary)
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/QV3DLL.DLL"), Path("QV3DLL.DLL"));
        ResetSettings();
        ResetProgramSettings();
    }

    QString Path(const QString& leaf) const { return dir_.filePath(leaf); }
    std::string StdPath(const QString& leaf) const { return Path(leaf).toStdString(); }
    bool Exists(const QString& leaf) const { return QFile::exists(Path(leaf)); }

    void Write(const QString& leaf, const QByteArray& bytes) const
    {
        QFile f(Path(leaf));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray Read(const QString& leaf) const
    {
        QFile f(Path(leaf));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The settings file with the given model (and otherwise start values).
    void WriteSettings(int model, const QByteArray& more = {}) const
    {
        Write(QStringLiteral("RE32.cfg"), "[SYSTEMINFO]\r\nPORT=0\r\nBAUD=4\r\nMODEL=" + QByteArray::number(model) +
                                              "\r\nMENUTYPE=0\r\nFLASHTYPE=0\r\nSYSTEMID=00000000\r\n" + more);
    }

    // "COM n" (1..4) of the stand-in library is the given device.
    void PointPort(int com, const QString& device) const
    {
        Write(QStringLiteral("QV3DLL.cfg"),
              QStringLiteral("COM%1=%2\nTIMEOUT=2000\n").arg(com).arg(device).toUtf8());
    }

private:
    QTemporaryDir dir_;
};

// Scripted answers with a hook that runs when a message is asked, before
// it is answered.
class THookedMessages : public ScriptedMessages {
public:
    std::function<void(const std::string&)> OnMessage;
    TMsgResult Message(TMsgType type, const std::string& text, TMsgButtons buttons) override
    {
        if (OnMessage) OnMessage(text);
        return ScriptedMessages::Message(type, text, buttons);
    }
    // The messages of a given type.
    std::vector<std::string> TextsOf(TMsgType type) const
    {
        std::vector<std::string> t;
        for (const Asked& a : Log)
            if (a.Kind == "message" && a.Type == type) t.push_back(a.Text);
        return t;
    }
};

// The simulated receiver: started with its options, it prints the device
// of its line first and its outcome last.
class TSimulatedReceiver {
public:
    explicit TSimulatedReceiver(const QStringList& options)
    {
        process_.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/qv3receiver"));
        process_.setArguments(options + QStringList{QStringLiteral("--idle-ms"), QStringLiteral("60000")});
        process_.start();
        if (!process_.waitForStarted(10000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        device_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~TSimulatedReceiver()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    const QString& Device() const { return device_; }
    // The receiver's last line once it has ended ("upload ok 401408", ...).
    QString Outcome()
    {
        process_.waitForFinished(30000);
        const QStringList lines =
            QString::fromUtf8(process_.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    }

private:
    QProcess process_;
    QString device_;
};

// The document windows of the frame in creation order.
inline QList<TfrmChild*> WindowsInCreationOrder(const TfrmMain& frame)
{
    QList<TfrmChild*> list;
    for (QMdiSubWindow* sub : frame.MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TfrmChild*>(sub->widget())) list << c;
    return list;
}

// Selects the root node of the given text in a document window's tree, as
// the user's click would.
inline bool SelectRoot(TfrmChild& child, const QString& text)
{
    for (int i = 0; i < child.Tree1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = child.Tree1->topLevelItem(i);
        if (item->text(0) == text) {
            child.Tree1->setCurrentItem(item);
            return child.Label1Caption() == text;
        }
    }
    return false;
}

#include "document/ChannelText.h"
#include "library/ConverterLibrary.h"

// A channel file made by the stand-in library from channel text.
inline bool MakeChannelFileFromText(const std::string& text, const std::string& path)
{
    const std::string textFile = path + ".txt";
    {
        QFile f(QString::fromStdString(textFile));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        f.write(text.data(), qint64(text.size()));
    }
    TConverterLibrary library;
    const bool ok = library.Load() && library.TnfToV3Tnf(textFile, path).Ok();
    QFile::remove(QString::fromStdString(textFile));
    return ok;
}

inline bool MakeChannelFile(const TChannelDocument& doc, const std::string& path)
{
    return MakeChannelFileFromText(ChannelTextOf(doc), path);
}

// The text with the first line of a section written twice.
inline std::string WithFirstLineTwice(std::string text, const std::string& header)
{
    const size_t at = text.find(header + "\r\n");
    if (at == std::string::npos) return text;
    const size_t start = at + header.size() + 2;
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) return text;
    text.insert(end + 2, text.substr(start, end + 2 - start));
    return text;
}
