// Test helpers for the stand-in library: a private copy of QV3DLL.DLL,
// loaded from a folder of its own so that its "QV3DLL.cfg" belongs to one
// test alone, and file helpers.
#pragma once

#include "library/Qv3dllApi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <dlfcn.h>

class TStandInLibrary {
public:
    // Copies the built library into its own folder and loads it from there
    // (it stays loaded until the test program ends). False with `error`.
    bool Load(QString& error)
    {
        if (!dir_.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString copy = dir_.filePath(QStringLiteral("QV3DLL.DLL"));
        if (!QFile::copy(QStringLiteral(QV3DLL_FILE), copy)) {
            error = QStringLiteral("cannot copy ") + QStringLiteral(QV3DLL_FILE);
            return false;
        }
        void* handle = ::dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = QString::fromLocal8Bit(::dlerror());
            return false;
        }
        bool all = true;
        auto find = [&](const char* name) {
            void* f = ::dlsym(handle, name);
            if (!f) {
                error += QString::fromLatin1(name) + QLatin1Char(' ');
                all = false;
            }
            return f;
        };
        TnfToV3Tnf = reinterpret_cast<TTnfToV3Tnf>(find("TnfToV3Tnf"));
        V3TnfToTnf = reinterpret_cast<TV3TnfToTnf>(find("V3TnfToTnf"));
        UploadData = reinterpret_cast<TUploadData>(find("UploadData"));
        RawToTnf = reinterpret_cast<TRawToTnf>(find("RawToTnf"));
        TnfToTDF = reinterpret_cast<TTnfToTDF>(find("TnfToTDF"));
        DownloadData = reinterpret_cast<TDownloadData>(find("DownloadData"));
        if (!all)
            error = QStringLiteral("missing functions: ") + error;
        return all;
    }

    // Writes the library's configuration file beside it.
    bool Configure(const QByteArray& text)
    {
        QFile f(dir_.filePath(QStringLiteral("QV3DLL.cfg")));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

    TTnfToV3Tnf TnfToV3Tnf = nullptr;
    TV3TnfToTnf V3TnfToTnf = nullptr;
    TUploadData UploadData = nullptr;
    TRawToTnf RawToTnf = nullptr;
    TTnfToTDF TnfToTDF = nullptr;
    TDownloadData DownloadData = nullptr;

private:
    QTemporaryDir dir_;
};

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The names in a folder, hidden ones included, sorted.
inline QStringList FolderEntries(const QString& folder)
{
    // System: named pipes too.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A channel text in the program's format with `services` service lines.
inline QByteArray SampleChannelText(int services)
{
    QByteArray t = "[QUARLIN V3 FILE]\r\n[ANTENNA]\r\n";
    for (int slot = 0; slot < 16; ++slot)
        t += QByteArray::number(slot) + "\t9750\t0\t0\t3\t1\t0\t0\tAstra 19.2E\r\n";
    t += "[TS]\r\n1\t0\t11836\t27500\t0\t2\t1\t1101\r\n[NETWORK]\r\nASTRA\r\n[PROVIDER]\r\nARD\r\n"
         "[FAVORITE]\r\n0\t0\t5\r\n[SERVICE]\r\n";
    for (int i = 0; i < services; ++i)
        t += "V\t" + QByteArray::number(i + 1) + "\t256\t512\t650\t512\t3\tTRUE\tFALSE\tFALSE\t0\t0\tSender "
             + QByteArray::number(i) + "\t0\r\n";
    t += "[MENU]\r\n0\t0\t0\t0\t-60\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t76\t2\t22\t0\t0\t-3\t0\t0"
         "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n";
    return t;
}
