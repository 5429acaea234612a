// Copy, the Paste commands and Duplicate through the frame's commands and
// the real (offscreen) system clipboard: within a diagram, between two
// diagrams, text and rich text from other programs, and clipboard data that
// is damaged or too large. Each change is one undo step whose undo gives the
// saved text back byte for byte.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "core/Units.h"
#include "document/CStaple.h"
#include "editing/ui/CKavoView.h"
#include "fileformat/CPasteLoadObj.h"
#include "fileformat/DiagramRecordWriter.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CMainFrame.h"
#include "keyword/KeywordStreams.h"
#include "platform/Ansi.h"
#include "render/DiagramExport.h"
#include "richtext/TextUtils.h"
#include "undo/UndoCodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMimeData>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// All clipboard traffic goes through the application's single system clipboard, so SetUp and
// TearDown clear it to keep tests apart.
QClipboard* Clip()
{
    return QGuiApplication::clipboard();
}

// Replaces the clipboard's whole content with one format, as data from another program would
// arrive; the clipboard takes ownership of the QMimeData.
void SetClipboard(const char* mime, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(mime, bytes);
    Clip()->setMimeData(data);
}

// Reads a figure's text in the same form the tests expect to see on the clipboard; a pasted
// "Hello\nWorld", for example, reads back as "Hello\r\nWorld".
std::string PlainOf(const CFigure* fig)
{
    std::string plain;
    fig->GetPlainText(plain, -1);
    MarkupToClipboardText(plain);
    return plain;
}

// Each test gets two diagrams, fx with boxes A and B joined by a connector and other with no
// objects, each in its own view frame under one main frame; frame commands act on the active
// frame's document.
struct ClipboardCommandsTest : testing::Test {
    void SetUp() override
    {
        // AddBox takes left, top, width and height, so A spans (100, 100, 400, 300), as the
        // Duplicate test's expected rectangles show.
        a = fx.AddBox(100, 100, 300, 200, "A");
        b = fx.AddBox(800, 100, 300, 200, "B");
        con = fx.Connect(a, b);
        // Grid alignment is off in both diagrams so pasted and duplicated objects keep exact
        // offsets; tests that need snapping turn it back on.
        fx.doc.m_bAlignToGrid = 0;
        other.doc.m_bAlignToGrid = 0;
        frm1 = frame.AddViewFrame(new CKavoView(&fx.doc), "one");
        frm2 = frame.AddViewFrame(new CKavoView(&other.doc), "two");
        // Frame one starts active, so commands act on fx.doc until a test activates frame two.
        Activate(frm1);
        Clip()->clear();
        Saved();
    }
    void TearDown() override { Clip()->clear(); }
    void Activate(CKavoFrm* f)
    {
        frame.MdiArea()->setActiveSubWindow(f);
        frame.MdiArea()->setActiveSubWindow(f);
    }
    // Resetting both undo logs makes the next command the only step, which ExpectUndoneTo relies
    // on; the two texts are the baseline that undo must give back.
    void Saved()
    {
        fx.doc.ResetUndoLog();
        other.doc.ResetUndoLog();
        saved = DocText(fx.doc);
        savedOther = DocText(other.doc);
    }
    void SelectAll()
    {
        fx.doc.ClearSelection();
        // The selection order is A, then the connector, then B.
        for (CDiagObj* o : {static_cast<CDiagObj*>(a), static_cast<CDiagObj*>(con), static_cast<CDiagObj*>(b)})
            fx.doc.SelectObj(o, 2, 0, 0);
    }
    // The last step has the code; its undo gives the saved text back.
    static void ExpectUndoneTo(CKavoDoc& doc, int code, const std::string& text)
    {
        ASSERT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), code);
        doc.UndoLastStep();
        EXPECT_EQ(DocText(doc), text);
        EXPECT_FALSE(doc.CanUndo()) << "exactly one step";
    }

    // prompt records every message the frame shows and hands out queued answers; tests check it
    // both for error texts and for silence.
    CRecordingPrompt prompt;
    DiagramFixture fx, other;
    CMainFrame frame;
    CKavoFrm* frm1 = nullptr;
    CKavoFrm* frm2 = nullptr;
    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CConnector* con = nullptr;
    std::string saved, savedOther;
};
} // namespace

TEST_F(ClipboardCommandsTest, CopyOffersDiagramTextAndPicturesOtherReadersAccept)
{
    SelectAll();
    // Saved comes after selecting, so the baseline already holds the selection the copy works on.
    Saved();
    ASSERT_TRUE(frame.OnCommand(57634));
    const QMimeData* data = Clip()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(kDiagramMimeType).startsWith("KAVO"));
    EXPECT_FALSE(data->hasText()) << "text only for one selected figure";
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    // The selection's export rectangle at screen size.
    const CRect rect = GetExportRect(fx.doc, kExportSelected, nullptr, false);
    EXPECT_EQ(png.width(), LogicalToScreenPixels(rect.Width()));
    EXPECT_EQ(png.height(), LogicalToScreenPixels(rect.Height()));
    const QByteArray emf = data->data("image/emf");
    // An EMF starts with a header record whose fixed part is 88 bytes, holding the record type at
    // offset 0, the signature at 40 and the total size at 48; that size must equal the bytes on
    // the clipboard.
    ASSERT_GT(emf.size(), 88);
    uint32_t type = 0, signature = 0, bytes = 0;
    std::memcpy(&type, emf.constData(), 4);
    std::memcpy(&signature, emf.constData() + 40, 4);
    std::memcpy(&bytes, emf.constData() + 48, 4);
    EXPECT_EQ(type, 1u) << "EMR_HEADER";
    EXPECT_EQ(signature, 0x464D4520u) << "\" EMF\"";
    EXPECT_EQ(bytes, uint32_t(emf.size()));
    // The copy is a step of its own that changes nothing; its undo empties
    // the clipboard.
    EXPECT_EQ(DocText(fx.doc), saved);
    ExpectUndoneTo(fx.doc, UDMAC_COPYOBJS, saved);
    const QMimeData* after = Clip()->mimeData();
    EXPECT_TRUE(!after || !after->hasFormat(kDiagramMimeType));

    // One figure with text offers its text as well, connectors not counted.
    fx.doc.ClearSelection();
    fx.doc.SelectObj(a, 2, 0, 0);
    fx.doc.SelectObj(con, 2, 0, 0);
    ASSERT_TRUE(frame.OnCommand(57634));
    EXPECT_EQ(Clip()->text(), "A");
}

TEST_F(ClipboardCommandsTest, PasteWithinAndBetweenDiagrams)
{
    SelectAll();
    ASSERT_TRUE(frame.OnCommand(57634));
    // The copy was a step of its own, so Saved resets the logs again before the pastes.
    Saved();

    // Into the second diagram: at the objects' own places.
    Activate(frm2);
    ASSERT_EQ(frame.GetActiveDocument(), &other.doc);
    ASSERT_TRUE(frame.OnCommand(57637));
    ASSERT_EQ(other.doc.m_pObjList->GetCount(), 3);
    // The pasted objects keep the copy's order, so A's copy comes first and lands on A's own
    // rectangle.
    const auto* pastedA = static_cast<CFigure*>(other.doc.m_pObjList->GetAt(0));
    EXPECT_EQ(pastedA->m_rect, a->m_rect);
    EXPECT_EQ(PlainOf(pastedA), "A");
    EXPECT_EQ(other.doc.GetSelCount(), 3);
    ExpectUndoneTo(other.doc, UDMAC_PASTE, savedOther);
    EXPECT_EQ(DocText(fx.doc), saved) << "the source is untouched";

    // Into the copied diagram: fresh ids, the copies attached to each other.
    Activate(frm1);
    // The clipboard still holds the copy, since undoing the paste in the other diagram did not
    // touch it.
    ASSERT_TRUE(frame.OnCommand(57637));
    ASSERT_EQ(fx.doc.m_pObjList->GetCount(), 6);
    EXPECT_EQ(fx.doc.GetSelCount(), 3) << "the pasted objects are the selection";
    CConnector* pastedCon = nullptr;
    for (int i = 3; i < 6; ++i) {
        CDiagObj* o = fx.doc.m_pObjList->GetAt(i);
        EXPECT_TRUE(o->m_bSelected);
        // The originals hold ids 1 to 3, so the copies at list indices 3 to 5 get ids 4 to 6.
        EXPECT_EQ(o->m_nId, i + 1) << "fresh ids after the document's";
        if (o->GetType() == kObjConnector)
            pastedCon = static_cast<CConnector*>(o);
    }
    ASSERT_NE(pastedCon, nullptr);
    // Only the pasted objects are selected, so a selected figure at the connector's end shows it
    // was joined to a copy and not to an original.
    EXPECT_TRUE(pastedCon->GetEndFig(1) && pastedCon->GetEndFig(1)->m_bSelected) << "attached to the copies";
    ExpectUndoneTo(fx.doc, UDMAC_PASTE, saved);
    EXPECT_TRUE(prompt.shown.empty());
}

// With snapping on, the first paste into the copied diagram moves the copy
// by whole grid steps: the centre it is moved from is snapped as the
// new-object position is.
TEST_F(ClipboardCommandsTest, AFirstPasteOnTheGridMovesTheCopyByWholeGridSteps)
{
    fx.doc.m_bAlignToGrid = 1;
    fx.doc.m_nSnapX = fx.doc.m_nSnapY = 8;
    fx.doc.ClearSelection();
    fx.doc.SelectObj(a, 1, 0, 0);   // centre (250, 200): off the grid across
    ASSERT_TRUE(frame.OnCommand(57634));
    Saved();
    ASSERT_TRUE(frame.OnCommand(57637));
    ASSERT_EQ(fx.doc.m_pObjList->GetCount(), 4);
    const CRect pasted = static_cast<CFigure*>(fx.doc.m_pObjList->GetAt(3))->m_rect;
    EXPECT_NE(pasted, a->m_rect);
    EXPECT_EQ((pasted.left - a->m_rect.left) % 8, 0) << pasted.left;
    EXPECT_EQ((pasted.top - a->m_rect.top) % 8, 0) << pasted.top;
    ExpectUndoneTo(fx.doc, UDMAC_PASTE, saved);
}

TEST_F(ClipboardCommandsTest, DuplicateOffsetsByTwoGridStepsOrSixteen)
{
    struct Case {
        int snap, grid, offset;
    };
    // Without snapping the offset is 16; with snapping it is two grid steps, so grid 8 gives 16
    // and grid 32 gives 64, putting the copy at (164, 164, 464, 364).
    for (const Case c : {Case{0, 8, 16}, Case{1, 8, 16}, Case{1, 32, 64}}) {
        fx.doc.m_bAlignToGrid = c.snap;
        fx.doc.m_nSnapX = fx.doc.m_nSnapY = c.grid;
        fx.doc.ClearSelection();
        fx.doc.SelectObj(a, 1, 0, 0);
        // Each round calls Saved after the previous round's undo put the diagram back, so every
        // duplicate is the log's only step.
        Saved();
        ASSERT_TRUE(frame.OnCommand(32768));
        ASSERT_EQ(fx.doc.m_pObjList->GetCount(), 4);
        const auto* copy = static_cast<CFigure*>(fx.doc.m_pObjList->GetAt(3));
        EXPECT_EQ(copy->m_rect, CRect(100 + c.offset, 100 + c.offset, 400 + c.offset, 300 + c.offset));
        EXPECT_EQ(copy->m_nId, 4);
        EXPECT_TRUE(copy->m_bSelected && !a->m_bSelected);
        EXPECT_EQ(PlainOf(copy), "A");
        ExpectUndoneTo(fx.doc, UDMAC_DUPLICATE, saved);
    }
}

// Duplicate copies the group of the duplicated figures and the label pinned
// to one of them: the copies make a group of their own and the label's copy
// is pinned to the figure's copy; the originals keep theirs.
TEST_F(ClipboardCommandsTest, DuplicateCopiesGroupsAndPinnedLabels)
{
    // The label is a fourth figure with id 4; pinning it to A adds the document's first staple.
    CFigure* label = fx.AddBox(100, 320, 120, 60, "L");
    label->m_bLabel = 1;
    ASSERT_TRUE(fx.doc.StapleLblAsFigLbl(label, a, 8));
    fx.doc.ClearSelection();
    for (CFigure* f : {a, b})
        fx.doc.SelectObj(f, 2, 0, 0);
    // OnGroup puts the selected A and B into the document's only group.
    fx.doc.OnGroup();
    ASSERT_EQ(fx.doc.m_groupList.size(), 1u);
    Saved();
    const CRect labelAt = label->m_rect;
    ASSERT_TRUE(frame.OnCommand(32768));
    ASSERT_EQ(fx.doc.m_groupList.size(), 2u);
    const CGroup* group = fx.doc.m_groupList[0];
    const CGroup* copy = fx.doc.m_groupList[1];
    ASSERT_EQ(copy->GetCount(), group->GetCount());
    for (const CGroup::Member& m : group->m_members)
        EXPECT_LE(m.obj->m_nId, label->m_nId) << "an original";
    for (const CGroup::Member& m : copy->m_members) {
        ASSERT_NE(m.obj, nullptr);
        EXPECT_GT(m.obj->m_nId, label->m_nId) << "a copy";
        EXPECT_EQ(m.obj->m_pGroup, copy);
        EXPECT_TRUE(m.obj->m_bSelected);
    }
    ASSERT_EQ(fx.doc.m_pStapleList->GetCount(), 2);
    // The copied staple comes after the original in the staple list.
    const auto* pin = static_cast<CStaple*>(fx.doc.m_pStapleList->GetAt(1));
    ASSERT_TRUE(pin->m_pFig1 && pin->m_pFig2);
    // Without snapping the copy moves by 16, so A's (100, 100, 400, 300) becomes (116, 116, 416,
    // 316).
    EXPECT_EQ(pin->m_pFig1->m_rect, CRect(116, 116, 416, 316)) << "the copy of A";
    CRect labelCopyAt = labelAt;
    labelCopyAt.OffsetRect(16, 16);
    EXPECT_EQ(pin->m_pFig2->m_rect, labelCopyAt) << "the label's copy";
    EXPECT_EQ(pin->m_pFig2->m_pStaple, pin);
    EXPECT_TRUE(fx.doc.Validate());
    ExpectUndoneTo(fx.doc, UDMAC_DUPLICATE, saved);
}

// Among several duplicated objects a label goes only with what it hangs on;
// selected alone it is duplicated by itself.
TEST_F(ClipboardCommandsTest, DuplicateTakesALabelOnlyWithWhatItHangsOn)
{
    CFigure* label = fx.AddBox(800, 320, 120, 60, "L");
    label->m_bLabel = 1;
    ASSERT_TRUE(fx.doc.StapleLblAsFigLbl(label, b, 8));
    // Counts the figures whose plain text equals the given text, skipping connectors.
    const auto count = [this](const char* text) {
        int n = 0;
        for (CDiagObj* o : *fx.doc.m_pObjList)
            n += o->GetType() == kObjFigure && PlainOf(static_cast<CFigure*>(o)) == text ? 1 : 0;
        return n;
    };
    fx.doc.ClearSelection();
    for (CFigure* f : {a, label})
        fx.doc.SelectObj(f, 2, 0, 0);
    Saved();
    // A and the label are selected while B, which the label is pinned to, is not.
    ASSERT_TRUE(frame.OnCommand(32768));
    EXPECT_EQ(count("A"), 2);
    EXPECT_EQ(count("L"), 1) << "B, which the label hangs on, stays behind";
    ExpectUndoneTo(fx.doc, UDMAC_DUPLICATE, saved);
    fx.doc.ClearSelection();
    fx.doc.SelectObj(label, 2, 0, 0);
    Saved();
    ASSERT_TRUE(frame.OnCommand(32768));
    EXPECT_EQ(count("L"), 2);
    ExpectUndoneTo(fx.doc, UDMAC_DUPLICATE, saved);
}

TEST_F(ClipboardCommandsTest, PastedTextBecomesALabel)
{
    struct Case {
        const char* name;
        int command;
        const char* mime;
        QByteArray bytes;
        std::string plain;
    };
    // 3 << 20 is 3,145,728 characters, far past the 4095 that a pasted label keeps.
    const std::string longText(3 << 20, 'x');
    const Case cases[] = {
        {"plain", 57637, "text/plain", "Hello\nWorld", "Hello\r\nWorld"},
        {"plain as text", 32786, "text/plain", "Hi", "Hi"},
        {"megabytes cut", 57637, "text/plain", QByteArray::fromStdString(longText), std::string(4095, 'x')},
        {"own rich text", 57637, "application/x-kavo-krtf", "\\b strong\\b0 ", "strong"},
        // An empty plain text is a label too, with nothing in it.
        {"no text", 32786, "text/plain", "", ""},
    };
    for (const Case& c : cases) {
        Saved();
        // Saved runs before each case, after the previous case's undo, so each paste is the log's
        // only step.
        SetClipboard(c.mime, c.bytes);
        ASSERT_TRUE(frame.OnCommand(c.command)) << c.name;
        ASSERT_EQ(fx.doc.m_pObjList->GetCount(), 4) << c.name;
        const auto* label = static_cast<CFigure*>(fx.doc.m_pObjList->GetAt(3));
        EXPECT_TRUE(label->m_bLabel) << c.name;
        EXPECT_TRUE(label->m_bSelected) << c.name;
        std::string plain = PlainOf(label);
        // Sizes are compared in full but text only in its first 40 characters, so a failing long
        // case does not print megabytes.
        EXPECT_EQ(plain.size(), c.plain.size()) << c.name << " " << label->m_strText;
        EXPECT_EQ(plain.substr(0, 40), c.plain.substr(0, 40)) << c.name;
        ExpectUndoneTo(fx.doc, UDMAC_PASTE, saved);
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ClipboardCommandsTest, DamagedOrRefusedDataLeavesTheDocumentAsItWas)
{
    SelectAll();
    ASSERT_TRUE(frame.OnCommand(57634));
    // The diagram text of the three copied objects, the base for the edited variants below.
    const QByteArray good = Clip()->mimeData()->data(kDiagramMimeType);
    // "\r\nFigure 1\r\n" is 12 bytes, so the replace swaps exactly that marker for one naming id
    // 99999.
    const int figure = good.indexOf("\r\nFigure 1\r\n");
    ASSERT_GT(figure, 0);
    QByteArray badId = good;
    badId.replace(figure, 12, "\r\nFigure 99999\r\n");
    // A bitmap file whose header claims 60000 x 60000 pixels and holds none.
    QByteArray hugeBmp(54, '\0');
    // put writes the low n bytes of v into the header, least significant byte first.
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            hugeBmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    hugeBmp[0] = 'B';
    hugeBmp[1] = 'M';
    put(2, 54, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 60000, 4);
    put(22, 60000, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    struct Case {
        const char* name;
        int command;
        const char* mime;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"absurd bitmap", 32784, "image/bmp", hugeBmp},
        {"not diagram text", 32781, kDiagramMimeType, "garbage"},
        {"header only", 32781, kDiagramMimeType, good.left(good.indexOf('\n', good.indexOf('\n') + 1) + 1) + "Figure"},
        {"cut inside the connector", 57637, kDiagramMimeType, good.left(good.lastIndexOf("EndPoint1"))},
        {"id out of range", 57637, kDiagramMimeType, badId},
        {"binary", 57637, kDiagramMimeType, QByteArray("KAVO\0\xff\xfe\x01", 8)},
        {"empty", 32781, kDiagramMimeType, QByteArray()},
        {"broken png", 57637, "image/png", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"broken emf", 32783, "image/emf", QByteArray(100, '\x01')},
        {"unknown format", 57637, "application/x-unknown", "data"},
        {"rich text of nothing", 32788, "application/x-kavo-krtf", "{\\b}"},
        // RTF is written for other programs, never read back.
        {"rtf of another program", 32788, "text/rtf", "{\\rtf1\\ansi {\\b bold} plain}"},
    };
    for (const Case& c : cases) {
        // Each case starts from the saved baseline with the prompt history cleared, so the checks
        // see only that case's messages.
        Saved();
        prompt.shown.clear();
        SetClipboard(c.mime, c.bytes);
        // The command's own result is not checked; only the document, the undo log and the
        // messages count.
        frame.OnCommand(c.command);
        EXPECT_EQ(DocText(fx.doc), saved) << c.name;
        EXPECT_EQ(fx.doc.m_pObjList->GetCount(), 3) << c.name;
        EXPECT_FALSE(fx.doc.CanUndo()) << c.name << ": no step left behind";
        // The reader may first have reported the line that stopped it.
        ASSERT_FALSE(prompt.shown.empty()) << c.name;
        EXPECT_EQ(prompt.shown.back().text, "Unable to paste from the clipboard") << c.name;
        // rfind at position 0 checks that every message before the last begins with the line-error
        // text.
        for (size_t i = 0; i + 1 < prompt.shown.size(); ++i)
            EXPECT_EQ(prompt.shown[i].text.rfind("Error Loading Diagram - Line", 0), 0u) << c.name;
    }
}

TEST_F(ClipboardCommandsTest, ACopyTheUndoLogRefusesFailsAndCutChangesNothing)
{
    SelectAll();
    Saved();
    for (int command : {57634, 57635}) {
        Clip()->clear();
        prompt.shown.clear();
        // With m_nRefuseRecordAfter at 0 the undo log refuses the step and the queued IDCANCEL
        // answers the prompt that follows; setting it back to -1 lets later steps record again.
        fx.doc.UndoLogRef().m_nRefuseRecordAfter = 0;
        prompt.QueueAnswer(IDCANCEL);   // the user gives the operation up
        frame.OnCommand(command);
        fx.doc.UndoLogRef().m_nRefuseRecordAfter = -1;
        EXPECT_EQ(DocText(fx.doc), saved) << command;
        EXPECT_EQ(fx.doc.m_pObjList->GetCount(), 3) << command;
        EXPECT_FALSE(fx.doc.CanUndo()) << command;
        ASSERT_FALSE(prompt.shown.empty()) << command;
        EXPECT_EQ(prompt.shown.back().text, "Unable to copy to the clipboard") << command;
        const QMimeData* data = Clip()->mimeData();
        // A refused copy or cut leaves no diagram data on the clipboard, and the cut removes
        // nothing.
        EXPECT_TRUE(!data || !data->hasFormat(kDiagramMimeType)) << command;
    }
}

// Cut and Delete leave the diagram modified; each is one step whose undo
// gives the objects back.
TEST_F(ClipboardCommandsTest, CutAndDeleteMarkTheDiagramModified)
{
    for (int command : {57635, 57632}) {
        fx.doc.ClearSelection();
        // Every object in the list is selected, not only SelectAll's three; the modified flag is
        // cleared after Saved so the check sees only what the command did.
        for (CDiagObj* o : *fx.doc.m_pObjList)
            fx.doc.SelectObj(o, 2, 0, 0);
        Saved();
        fx.doc.SetModifiedFlag(false);
        frame.OnCommand(command);
        EXPECT_EQ(fx.doc.m_pObjList->GetCount(), 0) << command;
        EXPECT_TRUE(fx.doc.IsModified()) << command;
        // 57635 must record UDMAC_CUTOBJS and 57632 UDMAC_DELOBJS, each as one step whose undo
        // restores the three objects.
        ExpectUndoneTo(fx.doc, command == 57635 ? UDMAC_CUTOBJS : UDMAC_DELOBJS, saved);
        EXPECT_EQ(fx.doc.m_pObjList->GetCount(), 3) << command;
    }
}
