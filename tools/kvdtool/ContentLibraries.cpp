/*
 * Builds the program's symbol libraries from their sketches and end symbols, and writes each
 * library as its own file in a folder. FigureLibraries and EndLibraries build every symbol list
 * again on each call. FindLibrarySymbol makes each sketch in turn and compares names.
 * WriteSymbolLibraries writes one file per library, named after its title: a header, the comment
 * line, then one record per symbol, each followed by CRLF. Writing stops at the first library that
 * fails.
 */
#include "ContentLibraries.h"

#include "KvdTool.h"

#include "keyword/CKeywordWriter.h"
#include "keyword/KeywordStreams.h"
#include "shapes/SymbolFiles.h"
#include "shapes/SymbolRecordWriter.h"

#include <QDir>
#include <QFile>

std::vector<FigureLibrary> FigureLibraries()
{
    // The order here is the order the files are written in, and the order FindLibrarySymbol
    // searches.
    return {
        {"Basic Shapes", "Rectangles, ellipses, polygons, stars, cylinders and cubes", BasicShapes()},
        {"Flowchart", "Flowchart symbols", FlowchartShapes()},
        {"Arrows", "Block arrows: drag the diamond handle to reshape head and shaft", ArrowShapes()},
        {"Boxes and Compartments", "Boxes with rows or columns, rounded and framed boxes", CompartmentShapes()},
        {"UML Class", "Classes, objects, active classes, stereotypes, qualifiers and notes", UmlClassShapes()},
        {"UML Packages and Components", "Packages, subsystems, models, components, artifacts and nodes",
         UmlPackageShapes()},
        {"UML Behaviour", "States, activities, actions, use cases and control nodes", UmlBehaviourShapes()},
        {"UML Interaction", "Actors, robustness icons, frames, combined fragments, activations",
         UmlInteractionShapes()},
        {"UML Containers", "Containers, parts, ports on their sides and the sockets of required interfaces",
         UmlContainerShapes()},
        {"Swim Lanes and Partitions", "Swim lanes and partitions of every grid size", LaneShapes()},
    };
}

std::vector<EndLibrary> EndLibraries()
{
    return {
        {"UML Ends", "Generalization, aggregation, composition and the other UML line ends", UmlEndSymbols()},
        {"More Ends", "Circles, squares, diamonds, bars and crow's feet", MoreEndSymbols()},
    };
}

bool FindLibrarySymbol(const std::string& name, CFigSymbol& out)
{
    // The first library holding the name wins, so a name repeated in a later library is never
    // returned; a sketch whose Make fails is skipped.
    for (const FigureLibrary& lib : FigureLibraries())
        for (const SymbolSketch& s : lib.symbols) {
            CFigSymbol made;
            if (s.Make(made) && made.m_strName == name) {
                out = made;
                return true;
            }
        }
    return false;
}

namespace {
bool WriteText(const QString& path, const std::string& text)
{
    QFile f(path);
    // A short write counts as failure; Truncate drops whatever the file held before.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

template <class Write>
bool WriteLibrary(const QString& path, const std::string& comment, Write writeSymbols)
{
    CStringKeywordSink sink;
    CKeywordWriter w(sink);
    // The whole text is built in memory first, and && stops at the first failing step, so a failed
    // record leaves the file on disk untouched.
    const bool ok = w.WriteHeader() && w.WriteString(KW_Comment, comment) && w.WriteText("\r\n") && writeSymbols(w);
    return ok && WriteText(path, sink.text);
}
} // namespace

bool WriteSymbolLibraries(const QString& folder, std::string& error)
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as the first file
    // failing to open.
    QDir().mkpath(folder);
    for (const FigureLibrary& lib : FigureLibraries()) {
        // For example, the title "Flowchart" becomes folder/Flowchart.<figure extension>.
        const QString path = folder + "/" + QString::fromStdString(lib.title) + "." + kFigureSymbolFileExt;
        const bool ok = WriteLibrary(path, lib.comment, [&](CKeywordWriter& w) {
            for (const SymbolSketch& s : lib.symbols) {
                CFigSymbol symbol;
                // One sketch that cannot be made or written fails its whole library.
                if (!s.Make(symbol) || !WriteFigureSymbolRecord(w, symbol) || !w.WriteText("\r\n"))
                    return false;
            }
            return true;
        });
        // The error holds only the failing path, and libraries written before it stay on disk.
        if (!ok) {
            error = path.toStdString();
            return false;
        }
    }
    for (const EndLibrary& lib : EndLibraries()) {
        const QString path = folder + "/" + QString::fromStdString(lib.title) + "." + kEndSymbolFileExt;
        const bool ok = WriteLibrary(path, lib.comment, [&](CKeywordWriter& w) {
            for (const CShapeDef& s : lib.symbols)
                if (!WriteEndSymbolRecord(w, s) || !w.WriteText("\r\n"))
                    return false;
            return true;
        });
        if (!ok) {
            error = path.toStdString();
            return false;
        }
    }
    return true;
}
