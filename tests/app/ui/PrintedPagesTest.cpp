// The pages File > Print draws on a tiled diagram, drawn by the diagram's
// own window: each page shows its own tile whatever the window's zoom and
// scroll, and carries crop marks at its corners that the window itself never
// shows.
#include "common/StartedMainWindow.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "document/PageLayout.h"
#include "editing/ui/CKavoView.h"
#include "platform/CPainterDC.h"
#include "render/PrintDocument.h"
#include "render/PrintUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Prints every page of the document into an image a quarter of its tile's
// size, in place of the desktop's printer.
class CImagePrintUi : public IPrintUi {
public:
    CImagePrintUi() : m_previous(GetPrintUi()) { SetPrintUi(this); }
    ~CImagePrintUi() override { SetPrintUi(m_previous); }
    bool PrintSetupDialog(HGLOBAL&, HGLOBAL&) override { return false; }
    bool PrintDialog(HGLOBAL&, HGLOBAL&) override { return false; }
    void PrintDocument(CKavoDoc& doc, bool, HGLOBAL&, HGLOBAL&) override
    {
        pages.clear();
        CRect tile;
        GetPageRect(doc, 0, tile);
        const CSize size(tile.Width() / 4, tile.Height() / 4);
        for (int page = 1; page <= doc.m_nPosterRows * doc.m_nPosterCols; ++page) {
            QImage img(size.cx, size.cy, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                CPainterDC dc(&img);
                PrintOnePage(doc, dc, page, size);
                dc.Flush();
            }
            pages.push_back(img);
        }
    }
    void PrintPreview(CKavoDoc&, HGLOBAL&, HGLOBAL&) override {}

    std::vector<QImage> pages;

private:
    IPrintUi* m_previous;
};

bool Inked(const QImage& img, const QRect& box)
{
    const QRect in = box.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

bool AnyBlack(const QImage& img, const QRect& box)
{
    const QRect in = box.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64)
                return true;
        }
    return false;
}

void SaveShot(const QImage& img, const QString& name)
{
    const QByteArray dir = qgetenv("KAVO_SHOTS");
    if (!dir.isEmpty())
        img.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

class PrintedPages : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        ASSERT_TRUE(AppSeams().newDocument());
        view = GetActiveKavoView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDocument();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        WarnOutsideMargins = 0;
        m_savedMarks = CropMarks;
    }
    void TearDown() override
    {
        CropMarks = m_savedMarks;
        // The window closes without asking to save the figures added.
        if (doc)
            doc->SetModifiedFlag(false);
        StartedMainWindow::TearDown();
    }
    // Ctrl+P on the diagram's window.
    void PrintWithKeys()
    {
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    }
    // A figure in tile `index` (from 0), 400 units in from the tile's corner.
    void AddFigureInTile(int index)
    {
        CRect tile;
        GetPageRect(*doc, index, tile);
        auto* fig = new CFigure(doc);
        fig->m_rect = CRect(tile.left + 400, tile.top + 400, tile.left + 800, tile.top + 800);
        fig->m_props = doc->m_figStyles.GetAt(0)->m_props;
        fig->m_nId = doc->m_nNextId++;
        ASSERT_TRUE(doc->AddFig(fig));
        doc->UpdateAllViews(nullptr, 0, nullptr);
    }

    CKavoView* view = nullptr;
    CKavoDoc* doc = nullptr;
    CRecordingPrompt m_prompt;

private:
    int m_savedMarks = 1;
};
} // namespace

// Pages of a tiled diagram carry an L at each corner of their tile when crop
// marks are on; one page alone, or the setting off, has none. The diagram is
// empty: only marks can ink the pages.
TEST_F(PrintedPages, CropMarksOnPagesOfATiledDiagram)
{
    const struct {
        int rows, cols, marks;
        bool inked;
    } cases[] = {
        {1, 1, 1, false},
        {1, 2, 1, true},
        {2, 2, 1, true},
        {2, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " marks " << c.marks);
        SetPosterRowsCols(*doc, c.rows, c.cols);
        ASSERT_EQ(doc->m_nPosterRows * doc->m_nPosterCols, c.rows * c.cols);
        CropMarks = c.marks;
        CImagePrintUi printer;
        PrintWithKeys();
        ASSERT_EQ(int(printer.pages.size()), c.rows * c.cols);
        for (size_t i = 0; i < printer.pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QImage& page = printer.pages[i];
            const int w = page.width(), h = page.height();
            // Arms of 64 units are 16 pixels here: each corner's 8 x 8 box
            // holds an L, the middle stays blank.
            for (const QRect& corner : {QRect(0, 0, 8, 8), QRect(w - 8, 0, 8, 8), QRect(0, h - 8, 8, 8),
                                        QRect(w - 8, h - 8, 8, 8)})
                EXPECT_EQ(Inked(page, corner), c.inked) << corner.x() << "," << corner.y();
            EXPECT_FALSE(Inked(page, QRect(16, 16, w - 32, h - 32)));
        }
    }
    EXPECT_TRUE(m_prompt.shown.empty());
}

// The window shows a tiled page with its breaks but no crop marks: where the
// fourth page's top-left L prints, the screen stays the page's colour.
TEST_F(PrintedPages, TheWindowShowsNoCropMarks)
{
    SetPosterRowsCols(*doc, 2, 2);
    ASSERT_EQ(doc->m_nPosterRows * doc->m_nPosterCols, 4);
    CropMarks = 1;
    doc->UpdateAllViews(nullptr, 0, nullptr);
    CRect tile;
    GetPageRect(*doc, 0, tile);
    const CPoint corner(tile.left + tile.Width() + 1, tile.top + tile.Height() + 1);
    ASSERT_TRUE(view->ZoomToRect(CRect(corner.x - 200, corner.y - 200, corner.x + 200, corner.y + 200)));
    const QImage screen = view->viewport()->grab().toImage();
    SaveShot(screen, "PrintedPages_window.png");
    const CPoint from = view->LogicalPtToClient(corner);
    const CPoint to = view->LogicalPtToClient(CPoint(corner.x + 64, corner.y + 64));
    ASSERT_TRUE(screen.rect().contains(QPoint(to.x, to.y)));
    // Both arms, two pixels either side.
    EXPECT_FALSE(AnyBlack(screen, QRect(from.x - 2, from.y - 2, to.x - from.x + 4, 5)));
    EXPECT_FALSE(AnyBlack(screen, QRect(from.x - 2, from.y - 2, 5, to.y - from.y + 4)));
    CImagePrintUi printer;
    PrintWithKeys();
    ASSERT_EQ(printer.pages.size(), 4u);
    SaveShot(printer.pages[3], "PrintedPages_page4.png");
    EXPECT_TRUE(Inked(printer.pages[3], QRect(0, 0, 8, 8)));
}

// Each page shows its own tile, mapped from the tile's corner to the page's,
// and neither the window's zoom nor its scroll position reaches the pages.
TEST_F(PrintedPages, EachPageShowsItsOwnTileAtAnyZoom)
{
    SetPosterRowsCols(*doc, 2, 2);
    ASSERT_EQ(doc->m_nPosterRows * doc->m_nPosterCols, 4);
    CropMarks = 0;
    AddFigureInTile(2); // the first tile of the second row
    CRect tile;
    GetPageRect(*doc, 2, tile);
    std::vector<QImage> first;
    const struct {
        const char* name;
        CRect zoomTo;   // empty: the whole page
    } views[] = {
        {"whole page", CRect()},
        {"zoomed in on the figure's tile", CRect(tile.left + 300, tile.top + 300, tile.left + 900, tile.top + 900)},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        if (v.zoomTo.IsRectEmpty())
            view->OnZoomWholePage();
        else
            ASSERT_TRUE(view->ZoomToRect(v.zoomTo));
        CImagePrintUi printer;
        PrintWithKeys();
        ASSERT_EQ(printer.pages.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            // The figure spans 400..800 units from the tile's corner: 100..200
            // pixels; its outline inks the box, and no other page.
            EXPECT_EQ(Inked(printer.pages[i], QRect(98, 98, 105, 105)), i == 2);
            EXPECT_FALSE(Inked(printer.pages[i], QRect(0, 0, 90, 90)));
            EXPECT_FALSE(Inked(printer.pages[i], QRect(210, 210, 90, 90)));
        }
        SaveShot(printer.pages[2], QString("PrintedPages_tile3_%1.png").arg(first.empty() ? 1 : 2));
        if (first.empty())
            first = printer.pages;
        else
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(printer.pages[i], first[i]) << "page " << i + 1;
    }
}

// A figure whose text is being edited in place prints with all its text, as
// it printed before the editor opened: the editor and the text it holds back
// are the screen's.
TEST_F(PrintedPages, TheTextBeingEditedPrintsWhole)
{
    QTemporaryDir out;
    const QString diagram = out.filePath("Sample.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
    view = GetActiveKavoView();
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    CFigure* box = nullptr;
    for (CDiagObj* o : *doc->m_pObjList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_strText.find("Check stock") != std::string::npos)
            box = static_cast<CFigure*>(o);
    ASSERT_NE(box, nullptr);
    CImagePrintUi before;
    PrintWithKeys();
    ASSERT_EQ(before.pages.size(), 1u);

    const CPoint centre = view->LogicalPtToClient(box->m_rect.CenterPoint());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    ASSERT_TRUE(box->m_bSelected);
    m_app->MainFrame()->OnIdleUpdateCmdUI();
    QAction* editText = nullptr;
    if (const QMenu* edit = m_app->MainFrame()->FindTopMenu("&Edit"))
        for (QAction* a : edit->actions())
            if (a->text() == "&Edit Text")
                editText = a;
    ASSERT_NE(editText, nullptr);
    editText->trigger();
    ASSERT_TRUE(view->IsTextEditorOpen());

    CImagePrintUi during;
    PrintWithKeys();
    ASSERT_EQ(during.pages.size(), 1u);
    SaveShot(during.pages[0], "PrintedPages_editing.png");
    EXPECT_TRUE(during.pages[0] == before.pages[0]);
    view->CloseTextEditor();
}
