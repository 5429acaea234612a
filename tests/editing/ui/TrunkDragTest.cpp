// Trunk diagrams through the mouse on a real view offscreen, on the shipped
// UML activity template: a container dragged alone takes its required
// interface along, and the line between them stays joined to both.
#include "ViewEventDriver.h"

#include "document/CStaple.h"
#include "document/Trunks.h"
#include "undo/UndoCodes.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
CFigure* FigOfStyle(const CKavoDoc& doc, const char* name)
{
    const int style = doc.m_figStyles.FindByName(name);
    for (CDiagObj* o : *doc.m_pObjList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_nStyle == style)
            return static_cast<CFigure*>(o);
    return nullptr;
}

struct TrunkDragTest : ViewEventDriver {
    void AddObjects() override
    {
        SetTrunkDiagramsForTest(true);
        const QString path = m_dir.filePath("activity.kvd");
        ASSERT_TRUE(QFile::copy(KAVO_RESOURCE_DIR "/Template/UML Activity Diagram.kvd", path));
        ASSERT_TRUE(fx.doc.OnOpenDocument(path.toStdString()));
        fx.doc.m_bShowGrid = 0;
        fx.doc.m_bAlignToGrid = 0;
    }
    void TearDown() override
    {
        ViewEventDriver::TearDown();
        SetTrunkDiagramsForTest(false);
    }
    CFigure* ByStyle(const char* name) const { return FigOfStyle(fx.doc, name); }
    QTemporaryDir m_dir;
};

// The end of `con` on `fig`: on the figure's outline, within a unit.
bool EndsOn(const CConnector* con, const CFigure* fig)
{
    const CPoint end = con->m_pFig1 == fig ? con->EndPoint1 : con->EndPoint2;
    CRect grown = fig->m_rect;
    grown.InflateRect(1, 1);
    CRect inner = fig->m_rect;
    inner.DeflateRect(1, 1);
    return grown.PtInRect(end) && !inner.PtInRect(end);
}
} // namespace

TEST_F(TrunkDragTest, AContainerDraggedAloneKeepsItsInterfaceJoined)
{
    CFigure* container = ByStyle("Container");
    CFigure* socket = ByStyle("Required Interface");
    ASSERT_TRUE(container && socket);
    ASSERT_EQ(socket->m_nConnected, 1);
    const CConnector* line = socket->m_pAttachedCon1;
    ASSERT_TRUE(line && (line->m_pFig1 == container || line->m_pFig2 == container));
    Save();
    const CRect socketBefore = socket->m_rect, containerBefore = container->m_rect;
    const CPoint grip(container->m_rect.left + 30, container->m_rect.bottom - 30);
    const QPoint from = At(grip);
    Drag(from, from + QPoint(-60, 80));
    ASSERT_NE(container->m_rect, containerBefore);
    EXPECT_EQ(Steps(), 1);
    // The interface followed its container; the line meets both.
    EXPECT_NE(socket->m_rect, socketBefore);
    EXPECT_TRUE(EndsOn(line, socket)) << line->EndPoint1.x << "," << line->EndPoint1.y;
    EXPECT_TRUE(EndsOn(line, container)) << line->EndPoint2.x << "," << line->EndPoint2.y;
    EXPECT_EQ(line->m_pFig1 == socket ? line->m_nConPtId1 : line->m_nConPtId2, kConPtCentre)
        << "the interface's end still aims at its centre";
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(DocText(fx.doc), saved);
}

namespace {
// The line from the interface's side to the container's right side: level,
// as short as the gap between the two.
void ExpectShortLevelLine(const CConnector& line, const CFigure& socket, const CFigure& container)
{
    ASSERT_EQ(line.m_pFig1, &socket);
    ASSERT_EQ(line.m_pFig2, &container);
    EXPECT_EQ(line.m_nConPtId2, -2) << "the container's end stays a fixed point";
    EXPECT_EQ(line.EndPoint2.x, container.m_rect.right);
    EXPECT_EQ(line.EndPoint1.x, socket.m_rect.left);
    EXPECT_EQ(line.EndPoint1.y, line.EndPoint2.y) << "a level line";
    EXPECT_EQ(line.EndPoint2.y, socket.GetCenter().y);
}
} // namespace

// The required interface sits beside the container's right side, joined by a
// short level line whose container end is a fixed point. Dragged right and
// down past where the interface stood, the container takes the interface
// along and the line stays short and level, also once saved and opened
// again; undo gives the saved diagram back.
TEST_F(TrunkDragTest, TheInterfaceLineStaysLevelWhenItsContainerIsDraggedPastIt)
{
    CFigure* container = ByStyle("Container");
    CFigure* socket = ByStyle("Required Interface");
    ASSERT_TRUE(container && socket && socket->m_pAttachedCon1);
    const CConnector* line = socket->m_pAttachedCon1;
    ExpectShortLevelLine(*line, *socket, *container);
    Save();
    const CPoint grip(container->m_rect.left + 30, container->m_rect.bottom - 30);
    const CSize by(300, 300);
    const CRect socketBefore = socket->m_rect, containerBefore = container->m_rect;
    Drag(At(grip), At(grip + by));
    ASSERT_EQ(Steps(), 1);
    const CSize moved = container->m_rect.TopLeft() - containerBefore.TopLeft();
    // Far enough that the interface's old place lies above the container.
    ASSERT_LT(container->m_rect.left, socketBefore.left);
    ASSERT_GT(container->m_rect.top, socketBefore.bottom);
    EXPECT_EQ(socket->m_rect, socketBefore + CPoint(moved.cx, moved.cy));
    ExpectShortLevelLine(*line, *socket, *container);

    // The file as saving writes it, opened again.
    const QString path = m_dir.filePath("dragged.kvd");
    QFile file(path);
    const std::string dragged = DocText(fx.doc);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(dragged.data(), qint64(dragged.size())) > 0);
    file.close();
    CKavoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.toStdString()));
    const CFigure* socket2 = FigOfStyle(reopened, "Required Interface");
    const CFigure* container2 = FigOfStyle(reopened, "Container");
    ASSERT_TRUE(socket2 && container2 && socket2->m_pAttachedCon1);
    ExpectShortLevelLine(*socket2->m_pAttachedCon1, *socket2, *container2);
    EXPECT_EQ(socket2->m_pAttachedCon1->EndPoint1, line->EndPoint1);
    EXPECT_EQ(socket2->m_pAttachedCon1->EndPoint2, line->EndPoint2);

    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(DocText(fx.doc), saved);
}
