// A diagram opened from its file in the main window and used as a user does:
// the scroll bars, the menu commands and the mouse on the view. Where a new
// symbol lands, and a connector dragged from one figure to another.
#include "app/AppSeams.h"
#include "app/ui/CConSheetCommandsUi.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "fileformat/DocFileHooks.h"
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "dialogs/sheets/CConSheetCommands.h"
#include "dialogs/sheets/CConTabLine.h"
#include "dialogs/sheets/CConTabSheet.h"
#include "document/DocCommandSeams.h"
#include "document/PageLayout.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "frame/ui/CCommandRegistry.h"
#include "frame/ui/CMainFrame.h"
#include "platform/ui/DlgItems.h"
#include "undo/UndoCodes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kInsertSymbol = 32791;

// The areas a widget is asked to paint.
struct PaintLog : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// The centre of a part of a scroll bar (an arrow, the trough beside the thumb).
QPoint BarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
}

// What the screen shows of a widget: its window's pixels under it.
QImage OnScreen(QWidget* w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    const QPixmap grabbed = w->screen()->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of two pictures of one size differ.
int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

struct DiagramWindowTest : testing::Test {
    void SetUp() override
    {
        SetScreenPixelHeightForTest(768);
        ScreenHeight = 9.0;
        ShowRulers = 0;
        g_nUIMode = 0;
        SetDocumentLoader([](CKavoDoc& doc, const std::string& path) { return doc.OnOpenDocument(path); });
        // As the program starts: the document list's hooks, then the
        // template's seams over them.
        CKavoDocList::Instance().Install();
        docs = std::make_unique<CKavoDocTemplate>([this] { return &frame; });
        docs->InstallSeams();
        frame.resize(1000, 760);
        frame.show();
    }
    void TearDown() override
    {
        // The windows close before their documents go.
        if (doc)
            doc->SetModifiedFlag(false);
        frame.MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        docs.reset();
        ResetAppSeams();
        ResetDocFileHooks();
        SetDocumentLoader(nullptr);
        GetDocCommandSeams().symbolGallery = gallery;
        SetScreenPixelHeightForTest(0);
        g_nUIMode = 0;
        AutoEditOnCreate = 0;
    }
    // The fixture's diagram is written to a file and opened from it.
    void Open()
    {
        fx.doc.m_bAlignToGrid = 0;
        const std::string path = QDir(dir.path()).filePath("d.kvd").toStdString();
        ASSERT_TRUE(fx.doc.OnSaveDocument(path));
        ASSERT_TRUE(AppSeams().openDocumentFile(path));
        view = docs->ActiveView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDocument();
        QApplication::processEvents();
        view->FlushPaint();
        saved = DocText(*doc);
    }
    // What the window shows of the diagram, in logical units.
    CRect Visible() const
    {
        CRect rc = view->ClientRectToLogical(CRect(0, 0, view->viewport()->width(), view->viewport()->height()));
        rc.NormalizeRect();
        return rc;
    }
    QPoint At(const CPoint& logical) const
    {
        const CPoint c = view->LogicalPtToClient(logical);
        return QPoint(c.x, c.y);
    }
    // The objects' part of a diagram's text.
    static std::string Objects(const std::string& text) { return text.substr(text.find("## Figures & Connectors")); }
    std::vector<CFigure*> Figures() const
    {
        std::vector<CFigure*> out;
        doc->ForEachFigure([&](CFigure* f) { out.push_back(f); });
        return out;
    }
    CFigure* Named(const std::string& text) const
    {
        for (CFigure* f : Figures())
            if (f->m_strText == text)
                return f;
        return nullptr;
    }

    QTemporaryDir dir;
    CRecordingPrompt prompt;
    DiagramFixture fx;
    CMainFrame frame;
    std::unique_ptr<CKavoDocTemplate> docs;
    CKavoView* view = nullptr;
    CKavoDoc* doc = nullptr;
    std::string saved;
    const std::function<bool(CFigSymbol&)> gallery = GetDocCommandSeams().symbolGallery;
};
} // namespace

// Scrolled away from the page's middle, Insert Symbol puts the new figure in
// the middle of what the window shows, whole; the next one a step further
// down and right. Undo takes each back.
TEST_F(DiagramWindowTest, InsertSymbolLandsInTheMiddleOfTheView)
{
    fx.AddBox(200, 200, 600, 400, "A");
    Open();
    // Zoomed in and scrolled to the page's top left corner.
    ASSERT_TRUE(view->ZoomToPercent(300));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    QApplication::processEvents();
    const CRect visible = Visible();
    ASSERT_FALSE(visible.PtInRect(doc->m_rcPage.CenterPoint())) << "the page's middle is out of sight";

    GetDocCommandSeams().symbolGallery = [](CFigSymbol& chosen) {
        SymbolBuilder b;
        b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
        b.sym.m_strName = "gallery box";
        chosen = b.sym;
        return true;
    };
    QAction* insert = frame.Commands().Action(kInsertSymbol);
    ASSERT_NE(insert, nullptr);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int before = int(Figures().size());
        insert->trigger();
        ASSERT_EQ(int(Figures().size()), before + 1);
        const CFigure* made = Figures().back();
        const CPoint want(visible.CenterPoint().x + 16 * i, visible.CenterPoint().y + 16 * i);
        EXPECT_EQ(made->m_rect.CenterPoint(), want);
        EXPECT_TRUE(visible.PtInRect(made->m_rect.TopLeft()) && visible.PtInRect(made->m_rect.BottomRight()))
            << "the whole figure is in sight";
    }
    EXPECT_EQ(doc->UndoLastStep(), UDMAC_INSFROMGALLERY);
    EXPECT_EQ(doc->UndoLastStep(), UDMAC_INSFROMGALLERY);
    EXPECT_EQ(Objects(DocText(*doc)), Objects(saved));
}

// In connector mode a press on one figure, a drag and the release on another
// draw one connector between them; with AutoEditOnCreate its style's label
// is opened for typing, and what is typed is the label's text. One undo step
// takes it all back.
TEST_F(DiagramWindowTest, ConnectorDraggedFromFigureToFigure)
{
    fx.AddBox(300, 300, 400, 300, "A");
    fx.AddBox(1300, 300, 400, 300, "B");
    CConProps props;
    ASSERT_EQ(fx.doc.m_conStyles.AddConStyle(&props, "Line", 1, 1, "", "", 1, "yes", 0, 0, 0, 0), 1);
    Open();
    ASSERT_TRUE(view->ZoomToPercent(100));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    QApplication::processEvents();
    saved = DocText(*doc);
    AutoEditOnCreate = 1;
    frame.OnCommand(kConStyleCmdFirst);
    ASSERT_EQ(g_nUIMode, 4);

    CFigure* a = Named("A");
    CFigure* b = Named("B");
    ASSERT_TRUE(a && b);
    QWidget* vp = view->viewport();
    const QPoint from = At(a->m_rect.CenterPoint()), to = At(b->m_rect.CenterPoint());
    // Both in sight: a drag lets go of nothing beyond the window.
    ASSERT_TRUE(vp->rect().contains(from) && vp->rect().contains(to));
    QTest::mouseMove(vp, from);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(vp, from + (to - from) * i / 4);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);

    std::vector<CConnector*> cons;
    doc->ForEachConnector([&](CConnector* c) { cons.push_back(c); });
    ASSERT_EQ(cons.size(), 1u);
    EXPECT_EQ(cons[0]->m_pFig1, a);
    EXPECT_EQ(cons[0]->m_pFig2, b);
    CFigure* label = view->EditedFigure();
    ASSERT_NE(label, nullptr) << "the new label is open for typing";
    EXPECT_TRUE(label->m_bLabel);
    ASSERT_NE(view->TextEditor(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "go");
    view->CloseEditor();
    EXPECT_EQ(label->m_strText, "go");
    int last = 0;
    for (int i = 0; i < 3 && DocText(*doc) != saved; ++i)
        last = doc->UndoLastStep();
    EXPECT_EQ(last, UDMAC_CREATECON);
    EXPECT_EQ(DocText(*doc), saved);
}

// The Connectors menu's Shape and Details opens the selected connector's
// property sheet on its third page, whatever page the sheet showed last;
// with no connector selected nothing opens. Cancel changes nothing.
TEST_F(DiagramWindowTest, ShapeAndDetailsOpensTheConnectorSheetOnItsThirdPage)
{
    fx.Connect(fx.AddBox(200, 200, 600, 400, "A"), fx.AddBox(1400, 200, 600, 400, "B"));
    Open();
    RegisterConSheetCommands(frame.Commands(), &frame);
    CConnector* con = nullptr;
    doc->ForEachConnector([&](CConnector* c) { con = c; });
    ASSERT_NE(con, nullptr);
    QAction* details = frame.Commands().Action(33062);
    ASSERT_NE(details, nullptr);
    struct Case { bool select; int lastPage; int shownPage; };
    for (const Case& c : {Case{true, 0, 2}, Case{true, 3, 2}, Case{false, 0, -1}}) {
        SCOPED_TRACE(c.lastPage);
        doc->ClearSel(false);
        doc->Select(con);
        // The sheet left on another page the last time it closed.
        QTimer::singleShot(0, [&] {
            if (auto* sheet = qobject_cast<CCPTabSheet*>(QApplication::activeModalWidget())) {
                sheet->GetTabControl()->setCurrentIndex(c.lastPage);
                sheet->EndDialog(IDCANCEL);
            }
        });
        OnConProperties(*doc, &frame);
        if (!c.select)
            doc->ClearSel(false);
        int shown = -1;
        QTimer::singleShot(0, [&] {
            if (auto* sheet = qobject_cast<CCPTabSheet*>(QApplication::activeModalWidget())) {
                shown = sheet->GetActiveIndex();
                sheet->EndDialog(IDCANCEL);
            }
        });
        details->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shown, c.shownPage);
    }
    EXPECT_EQ(Objects(DocText(*doc)), Objects(saved));
}

// Two connectors of different widths, selected with the mouse: their
// properties sheet shows the width empty. A width typed and applied reaches
// both, and the sheet still counts the widths as differing: the field shows
// empty again when its page comes back, with nothing left to apply. One undo
// step takes the change back to the saved text.
TEST_F(DiagramWindowTest, AnAppliedWidthLeavesItsDifferingFieldEmpty)
{
    CFigure* a = fx.AddBox(200, 200, 400, 300, "A");
    fx.Connect(a, fx.AddBox(1400, 200, 400, 300, "B"))->m_props.LineWidth = SizeValueToCode(1.0);
    fx.Connect(a, fx.AddBox(200, 1200, 400, 300, "C"))->m_props.LineWidth = SizeValueToCode(3.0);
    Open();
    RegisterConSheetCommands(frame.Commands(), &frame);
    std::vector<CConnector*> cons;
    doc->ForEachConnector([&](CConnector* c) { cons.push_back(c); });
    ASSERT_EQ(cons.size(), 2u);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(cons[0]->GetMidPoint()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, At(cons[1]->GetMidPoint()));
    ASSERT_TRUE(cons[0]->m_bSelected && cons[1]->m_bSelected);
    const int four = SizeValueToCode(4.0);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CCPTabSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        ran = true;
        sheet->GetTabControl()->setCurrentIndex(1);
        auto* width = qobject_cast<QLineEdit*>(GetDlgItem(sheet->GetActivePage(), CCTabLine::kWidth));
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(width->text(), "");
        width->setFocus();
        QTest::keyClicks(width, "4");
        QTest::keyClick(width, Qt::Key_Return);
        QPushButton* apply = sheet->Button(ID_APPLY_NOW);
        QTest::mouseClick(apply, Qt::LeftButton);
        EXPECT_EQ(cons[0]->m_props.LineWidth, four);
        EXPECT_EQ(cons[1]->m_props.LineWidth, four);
        EXPECT_FALSE(apply->isEnabled());
        sheet->GetTabControl()->setCurrentIndex(2);
        sheet->GetTabControl()->setCurrentIndex(1);
        EXPECT_EQ(width->text(), "");
        EXPECT_FALSE(apply->isEnabled());
        QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
    });
    frame.Commands().Action(ID_CON_PROPERTIES)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(cons[0]->m_props.LineWidth, four);
    EXPECT_EQ(cons[1]->m_props.LineWidth, four);
    EXPECT_EQ(doc->UndoLastStep(), UDMAC_CONPROPS);
    EXPECT_EQ(DocText(*doc), saved);
}

// A new diagram saved into the file of an open, unchanged diagram: that
// diagram's window closes and the new one takes the file.
TEST_F(DiagramWindowTest, SaveIntoTheFileOfAnUnchangedDiagramClosesIt)
{
    Open();
    fx.doc.OnCloseDocument(); // the fixture's copy lets go of the file it wrote
    const std::string path = doc->GetPathName();
    ASSERT_TRUE(AppSeams().newDocument());
    ASSERT_EQ(AppSeams().documentCount(), 2);
    CKavoDoc* blank = AppSeams().allDocuments()[1];
    ASSERT_NE(blank, doc);
    prompt.shown.clear();
    EXPECT_TRUE(blank->OnSaveDocument(path));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doc = nullptr;
    ASSERT_EQ(AppSeams().documentCount(), 1);
    EXPECT_EQ(AppSeams().allDocuments()[0], blank);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(prompt.shown.empty());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("\nFigure "));
}

// The template that made a diagram's window may go before the main window
// that holds it: the window goes with the template, whether it is still open
// or closed and waiting for the event loop to delete it. Either way nothing
// is left that reaches into the freed diagram when the main window's
// pending deletions run (a sanitized build stops on such a reach).
TEST_F(DiagramWindowTest, TheDiagramWindowsGoWithTheTemplateThatMadeThem)
{
    const struct {
        const char* name;
        bool closed;
    } cases[] = {{"open", false}, {"closed, deletion pending", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        fx.doc.OnCloseDocument(); // the fixture's copy lets go of the file it wrote
        QPointer<QMdiSubWindow> child = frame.MdiArea()->activeSubWindow();
        ASSERT_FALSE(child.isNull());
        if (c.closed) {
            child->close();
            ASSERT_FALSE(child.isNull()) << "deleted later, by the event loop";
        }
        docs.reset();
        view = nullptr;
        doc = nullptr;
        EXPECT_TRUE(child.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
        docs = std::make_unique<CKavoDocTemplate>([this] { return &frame; });
        docs->InstallSeams();
    }
}

// In the main window the wheel and a click on a bar's arrow scroll the
// diagram: the window shows what a full repaint at the new place shows, the
// bar's thumb follows, and the diagram itself is untouched.
TEST_F(DiagramWindowTest, WheelAndBarArrowScrollThePicture)
{
    fx.AddBox(200, 200, 600, 400, "A");
    fx.AddBox(900, 800, 500, 300, "B");
    Open();
    ASSERT_TRUE(view->ZoomToPercent(200));
    view->FlushPaint();
    auto fullRepaint = [&] {
        const QImage shown = view->Surface().copy();
        view->InvalidateAll();
        view->FlushPaint();
        const QImage full = view->Surface().copy();
        int worst = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                worst = std::max(worst, std::abs(qGray(full.pixel(x, y)) - qGray(shown.pixel(x, y))));
        return worst;
    };
    QScrollBar* v = view->verticalScrollBar();
    const int from = v->value();
    const QPoint p(view->viewport()->width() / 2, view->viewport()->height() / 2);
    QWheelEvent wheel(QPointF(p), QPointF(view->viewport()->mapToGlobal(p)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(v->value(), from + view->viewport()->height() / 20);
    EXPECT_EQ(view->GetDeviceScrollPosition().y, v->value());
    EXPECT_EQ(fullRepaint(), 0);

    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(v->width() / 2, 3));
    QApplication::processEvents();
    EXPECT_EQ(v->value(), from);
    EXPECT_EQ(fullRepaint(), 0);
    EXPECT_EQ(Objects(DocText(*doc)), Objects(saved));
}

// A scroll by the wheel, a bar's arrow or a click beside its thumb moves the
// picture already shown and asks for a paint of only the strip that came
// into view; the window then shows, pixel for pixel, what a full repaint
// shows, at each zoom.
TEST_F(DiagramWindowTest, AScrollPaintsOnlyTheUncoveredStripAndShowsTheFullPicture)
{
    // Three pages each way: room to scroll at 33 %, and the breaks between
    // the pages pass by the figures.
    fx.doc.m_nPosterCols = fx.doc.m_nPosterRows = 3;
    fx.doc.m_bShowGrid = 1;
    fx.doc.m_nGridX = fx.doc.m_nGridY = 25;
    const CRect page = GetPageAreaRect(fx.doc);
    CFigure* a = fx.AddBox(page.left + 200, page.top + 300, 500, 301, "A", RGB(200, 230, 255));
    CFigure* b = fx.AddBox(page.right - 900, page.bottom - 900, 400, 251, "B");
    fx.Connect(a, b);
    const CPoint centre = page.CenterPoint();
    CFigure* shadowed = fx.AddBox(centre.x + 150, centre.y + 100, 450, 333, "C");
    shadowed->m_props.Shadow = 1;
    // The long slanted connector crosses the window's edges at every zoom.
    const CPoint middle((a->m_rect.right + b->m_rect.left) / 2,
                        (a->m_rect.CenterPoint().y + b->m_rect.CenterPoint().y) / 2);
    Open();
    QWidget* vp = view->viewport();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    PaintLog log;
    vp->installEventFilter(&log);
    auto wheel = [&](int delta, Qt::KeyboardModifiers m) {
        const QPoint p(vp->width() / 2, vp->height() / 2);
        QWheelEvent e(QPointF(p), QPointF(vp->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    auto click = [](QScrollBar* bar, QStyle::SubControl part) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, BarPart(bar, part));
    };
    struct Action {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Action> actions = {
        {"wheel down", [&] { wheel(-120, Qt::NoModifier); }},
        {"wheel up", [&] { wheel(120, Qt::NoModifier); }},
        {"down arrow", [&] { click(v, QStyle::SC_ScrollBarAddLine); }},
        {"up arrow", [&] { click(v, QStyle::SC_ScrollBarSubLine); }},
        {"below the thumb", [&] { click(v, QStyle::SC_ScrollBarAddPage); }},
        {"above the thumb", [&] { click(v, QStyle::SC_ScrollBarSubPage); }},
        {"right arrow", [&] { click(h, QStyle::SC_ScrollBarAddLine); }},
        {"left of the thumb", [&] { click(h, QStyle::SC_ScrollBarSubPage); }},
        {"shift+wheel right", [&] { wheel(-120, Qt::ShiftModifier); }},
    };
    for (const float zoom : {100.0f, 150.0f, 33.0f, 400.0f}) {
        ASSERT_TRUE(view->ZoomToPercent(zoom));
        // From the connector's middle each action has room to move.
        ASSERT_GT(v->maximum(), 0) << zoom;
        ASSERT_GT(h->maximum(), 0) << zoom;
        view->ScrollToViewAnchorPoint(middle, kAnchorCentre, true);
        QApplication::processEvents();
        for (const Action& action : actions) {
            SCOPED_TRACE(testing::Message() << zoom << " % " << action.name);
            log.painted = QRegion();
            const CPoint before = view->GetDeviceScrollPosition();
            action.act();
            QApplication::processEvents();
            const CPoint after = view->GetDeviceScrollPosition();
            const QPoint moved(before.x - after.x, before.y - after.y);
            ASSERT_NE(moved, QPoint(0, 0));
            EXPECT_EQ(QPoint(h->value(), v->value()), QPoint(after.x, after.y));
            const QRegion strip = QRegion(vp->rect()) - QRegion(vp->rect().translated(moved));
            EXPECT_EQ(log.painted, strip);
            const QImage scrolled = view->Surface().copy();
            EXPECT_EQ(Differing(OnScreen(vp), scrolled), 0) << "the window shows the view's picture";
            view->InvalidateAll();
            view->FlushPaint();
            EXPECT_EQ(Differing(view->Surface(), scrolled), 0) << "a full repaint shows the same";
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(Objects(DocText(*doc)), Objects(saved));
}
