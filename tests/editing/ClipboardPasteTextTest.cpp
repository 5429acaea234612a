// Pasted text as a label: without a label style the label takes the
// document's own label properties, a label style, when there is one, becomes
// the current one, and its flags say whether the label starts at its text's
// extent.
#include "common/DiagramFixture.h"
#include "common/DocText.h"

#include "document/DocTestSupport.h"
#include "editing/ClipboardCommands.h"
#include "fileformat/DiagramRecordWriter.h"
#include "keyword/KeywordStreams.h"
#include "richtext/CTextBlock.h"
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

namespace {
// The index of the library's first label style, -1 when it has none.
int FirstLabelStyle(const CKavoDoc& doc)
{
    for (int i = 0; i < doc.m_figStyles.GetCount(); ++i)
        if (doc.m_figStyles.GetAt(i)->Label)
            return i;
    return -1;
}
} // namespace


TEST(ClipboardPasteText, WithoutALabelStyleTheDocumentsLabelPropertiesServe)
{
    DiagramFixture fx;
    CKavoDoc& doc = fx.doc;
    for (int i = doc.m_figStyles.GetCount() - 1; i >= 0; --i)
        doc.m_figStyles.Delete(i);
    doc.SetCurLblStyle(-1);
    doc.ResetUndoLog();
    const std::string saved = DocText(doc);
    CFigure* label = PastePlainTextAsLabel(doc, "one\r\ntwo", CPoint(500, 500));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->m_bLabel);
    EXPECT_EQ(label->m_nStyle, -1);
    EXPECT_EQ(label->m_strText, "one\\line two");
    EXPECT_EQ(label->m_rect.TopLeft(), CPoint(500, 500));
    EXPECT_EQ(doc.m_nCurLblStyle, -1);
    ASSERT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), UDMAC_PASTE);
    doc.UndoLastStep();
    EXPECT_EQ(DocText(doc), saved);
}

TEST(ClipboardPasteText, TheFirstLabelStyleBecomesCurrent)
{
    DiagramFixture fx;
    CKavoDoc& doc = fx.doc;
    const int first = FirstLabelStyle(doc);
    ASSERT_GE(first, 0);
    doc.SetCurLblStyle(-1);
    CFigure* label = PastePlainTextAsLabel(doc, "x", CPoint(0, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(doc.m_nCurLblStyle, first);
    EXPECT_EQ(label->m_nStyle, first);
    // An empty plain text still makes a label, with nothing in it, in a step
    // of its own; rich text of no character is refused without a step.
    const int steps = int(doc.UndoLogRef().m_nStepsRecorded);
    const CFigure* empty = PastePlainTextAsLabel(doc, "", CPoint(0, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->HasText());
    EXPECT_EQ(empty->m_nStyle, first);
    EXPECT_EQ(PasteMarkupAsLabel(doc, "{\\fonttbl {\\f0 Arial;}}", CPoint(0, 0)), nullptr);
    EXPECT_EQ(int(doc.UndoLogRef().m_nStepsRecorded), steps + 1);
}

// A label style whose labels follow their text (0x4000 with 128 in width,
// 0x20000 with 256 in height) gives a pasted label its text's extent from
// the start, not the style's size: the label is first drawn at that size.
// An empty text would measure 0 wide, a label no one could see or pick: it
// keeps the style's size.
TEST(ClipboardPasteText, ALabelThatFollowsItsTextStartsAtTheTextsExtent)
{
    DiagramFixture fx;
    CKavoDoc& doc = fx.doc;
    const int first = FirstLabelStyle(doc);
    ASSERT_GE(first, 0);
    CFigStyle* style = doc.m_figStyles.GetAt(first);
    style->m_props.Behavior.low |= 0x4000 | 128 | 0x20000 | 256;
    style->Width = 2000;
    style->Height = 900;
    doc.SetCurLblStyle(first);

    RecordingView redraws;
    doc.AddView(&redraws);
    const CFigure* label = PastePlainTextAsLabel(doc, "x", CPoint(500, 500));
    doc.RemoveView(&redraws);
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(redraws.rects.empty());
    EXPECT_LT(redraws.rects.front().Width(), 400);
    EXPECT_LT(redraws.rects.front().Height(), 300);

    CTextBlock block;
    TextFormatRec format;
    format.Init();
    ASSERT_TRUE(block.Layout("", 0, format, nullptr, true, true, LineSpacing(), 0));
    EXPECT_EQ(block.GetExtent(false).cx, 0);
    const CFigure* empty = PastePlainTextAsLabel(doc, "", CPoint(500, 500));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_rect.Size(), CSize(2000, 900));
}
