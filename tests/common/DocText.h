#pragma once
// The document as its file would hold it, written by the document's own save:
// what an edit and its undo are compared by.
#include "document/CKavoDoc.h"
#include "keyword/KeywordStreams.h"

#include <gtest/gtest.h>

#include <string>

inline std::string DocText(CKavoDoc& doc)
{
    CStringKeywordSink sink;
    EXPECT_TRUE(doc.Serialize(&sink, nullptr));
    return sink.text;
}

// The markup of the figure's first text area.
inline std::string AreaText(const CFigure* fig)
{
    std::string text;
    fig->GetPlainText(text, 0);
    return text;
}
