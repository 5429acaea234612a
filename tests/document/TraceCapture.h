/*
 * Points the program folder at a fresh temporary directory, turns diagnostics on and notes the
 * log's size at that moment, so Lines returns only what was logged after construction.
 */
#pragma once
// Captures the diagnostic trace of one test.
#include "core/ProgramFolders.h"
#include "core/Trace.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

class TraceCapture {
public:
    TraceCapture()
    {
        SetProgramFolderForTest(m_dir.path());
        g_bDiagnostics = true;
        InitDiagnostics();
        // Whatever InitDiagnostics has already written is skipped by Lines; an unreadable log
        // counts as empty.
        m_start = Read().size();
    }
    std::string Lines() const { return Read().mid(m_start).toStdString(); }

private:
    QByteArray Read() const
    {
        QFile f(m_dir.path() + "/Diags.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
    qsizetype m_start = 0;
};
