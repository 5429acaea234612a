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
    CFigure* ByStyle(const char* name) const
    {
        const int style = fx.doc.m_figStyles.FindByName(name);
        for (CDiagObj* o : *fx.doc.m_pObjList)
            if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_nStyle == style)
                return static_cast<CFigure*>(o);
        return nullptr;
    }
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
