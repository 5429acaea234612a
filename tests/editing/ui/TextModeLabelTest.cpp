// Text mode on a real view offscreen: a click or a typed character makes
// the label its place calls for (on the connector, in a flow slot, beside
// the connector, round a figure, or free), hovering names it in the status
// bar and shows where it goes, and a free label is previewed under the
// cursor. Each label is one undo step, the text typed into it included,
// and undo gives the saved text back byte for byte.
#include "ViewEvents.h"
#include "common/FakeAppContext.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "document/CStaple.h"
#include "editing/LabelMenu.h"
#include "editing/ui/ViewCursors.h"
#include "graphics/DrawHelpers.h"
#include "editing/ui/CTextDialog.h"
#include "platform/CPainterDC.h"
#include "undo/UndoCodes.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {
constexpr int kTextMode = 3;

struct TextModeLabelTest : testing::Test, ViewEvents {
    void SetUp() override
    {
        SetScreenPixelHeightForTest(768);
        ScreenHeight = 9.0;
        ShowRulers = 0;
        SnapToFigLblPrimarySlotOnly = 0;
        SnapToFigLblSlots = 1;
        fx.doc.m_bShowGrid = 0;
        fx.doc.m_bAlignToGrid = 0;
        a = fx.AddBox(300, 600, 600, 450, "A");
        b = fx.AddBox(1500, 600, 600, 450, "B");
        con = fx.Connect(a, b);
        ShowActiveView(app);
        g_nUIMode = kTextMode;
        // A click of an earlier test made the preview wait: the mouse has
        // moved far away since.
        Hover(QPoint(790, 590));
        Save();
    }
    void TearDown() override
    {
        SaveViewShot(*view);
        if (view)
            view->CloseEditor();
        g_nUIMode = 0;
        app.view = nullptr;
        view.reset();
        SetAppContext(nullptr);
        SetScreenPixelHeightForTest(0);
        SnapToFigLblPrimarySlotOnly = 1;
        SnapToFigLblSlots = 2;
    }
    // The picture as it is now, named after the test and `what`.
    void Shot(const std::string& what)
    {
        if (const char* dir = std::getenv("KAVO_SHOTS")) {
            view->FlushPaint();
            view->Surface().save(QString(dir) + "/" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 QString::fromStdString(what) + ".png");
        }
    }
    // Keys go where the keyboard focus is, as the window system sends them.
    void TypeKey(int key, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &override);
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &e);
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            TypeKey(0, QString(c));
    }
    void PointAt(const CPoint& logical) { QCursor::setPos(view->viewport()->mapToGlobal(At(logical))); }
    // The newest label of the document.
    CFigure* NewestLabel() const
    {
        CFigure* found = nullptr;
        fx.doc.ForEachFigure([&](CFigure* f) {
            if (f->m_bLabel)
                found = f;
        });
        return found;
    }
    // A label style named `name` whose new labels say `text`; its index.
    int AddLabelStyle(const std::string& name, const std::string& text)
    {
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        EXPECT_TRUE(fx.doc.m_figStyles.AddFigStyle(&props, name, 1, 1, 1, "", "", 300, 100, text, "", nullptr, 0, ""));
        return fx.doc.m_figStyles.GetCount() - 1;
    }
    void PointerOver(const QPoint& p) { QCursor::setPos(view->viewport()->mapToGlobal(p)); }
    int Gap() const { return fx.doc.GetConLblGap(); }
    std::string Hints() const { return "   CTRL: freeform   ESC: select mode"; }

    // Where a click makes each kind: the flow slot above the line at B, a
    // place above the line's middle, below A, and empty space.
    CPoint FlowSlotAtB() const
    {
        int gap = 0, inflate = 0;
        fx.doc.GetLabelSpacing(gap, inflate);
        CRect r1, r2;
        int c1 = -1, c2 = -1;
        EXPECT_TRUE(fx.doc.CalcFlowLblRects(con, b, fx.doc.GetNewFlowLblSize(), gap, inflate, r1, r2, c1, c2));
        return r1.CenterPoint();
    }
    CPoint BesideLine() const { return CPoint(1200, 825 - Gap() - fx.doc.GetNewLatLblSize().cy / 2); }
    CPoint OnLine() const { return CPoint(1200, 825); }
    CPoint BelowA() const
    {
        CRect rc;
        fx.doc.CalcFigLblRect(a, fx.doc.GetNewFigLblSize(), 8, rc, fx.doc.GetFigLblGap());
        return rc.CenterPoint();
    }
    CPoint Empty() const { return CPoint(1200, 1500); }

    FakeAppContext app;
    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CConnector* con = nullptr;
};

struct KindRow {
    const char* name;
    std::function<CPoint(const TextModeLabelTest&)> where;
    int step;
    std::function<bool(const TextModeLabelTest&, const CFigure*)> kind;
    const char* prompt;
};

const KindRow kKinds[] = {
    {"connector", [](const TextModeLabelTest& t) { return t.OnLine(); }, UDMAC_CREATECONLBL,
     [](const TextModeLabelTest& t, const CFigure* l) { return l->IsConLabel() && l->m_pStaple->m_pCon == t.con; },
     "Click to create a connector label"},
    {"flow", [](const TextModeLabelTest& t) { return t.FlowSlotAtB(); }, UDMAC_CREATEFLWLBL,
     [](const TextModeLabelTest& t, const CFigure* l) {
         return l->IsFlowLabel() && l->m_pStaple->m_pFig1 == t.b && l->m_pStaple->FlowSide == 1;
     },
     "Click to create a flow label"},
    {"lateral", [](const TextModeLabelTest& t) { return t.BesideLine(); }, UDMAC_CREATELATLBL,
     [](const TextModeLabelTest& t, const CFigure* l) {
         return l->IsLatLabel() && l->m_pStaple->m_pCon == t.con && l->m_pStaple->LateralOffset == t.Gap();
     },
     "Click to create a connector label"},
    {"figure", [](const TextModeLabelTest& t) { return t.BelowA(); }, UDMAC_CREATEFIGLBL,
     [](const TextModeLabelTest& t, const CFigure* l) {
         return l->IsFigLabel() && l->m_pStaple->m_pFig1 == t.a && l->m_pStaple->GetSideCodeExact() == 8;
     },
     "Click to create a figure label"},
    {"free", [](const TextModeLabelTest& t) { return t.Empty(); }, UDMAC_CREATELBL,
     [](const TextModeLabelTest&, const CFigure* l) { return !l->m_pStaple; }, "Click to create a label"},
};
} // namespace

TEST_F(TextModeLabelTest, AClickMakesEachKindOfLabelAndTheTypingGoesWithIt)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        Save();
        const int count = fx.doc.GetObjCount();
        Click(At(row.where(*this)));
        ASSERT_EQ(fx.doc.GetObjCount(), count + 1);
        CFigure* label = NewestLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(row.kind(*this, label));
        // The style has no default text: the editor opens on the new label.
        ASSERT_NE(view->TextEditor(), nullptr);
        EXPECT_EQ(view->EditedFigure(), label);
        Type("Hi");
        TypeKey(Qt::Key_Escape);
        Shot(row.name);
        EXPECT_EQ(view->TextEditor(), nullptr);
        EXPECT_NE(label->m_strText.find("Hi"), std::string::npos) << label->m_strText;
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(fx.doc.UndoLastStep(), row.step);
        EXPECT_EQ(DocText(fx.doc), saved);
        EXPECT_FALSE(fx.doc.CanUndo());
    }
}

TEST_F(TextModeLabelTest, ATypedCharacterMakesTheLabelAndStartsItsText)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        Save();
        PointAt(row.where(*this));
        Type("Q");
        CFigure* label = NewestLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(row.kind(*this, label));
        ASSERT_NE(view->TextEditor(), nullptr);
        Type("r");
        TypeKey(Qt::Key_Escape);
        EXPECT_NE(label->m_strText.find("Qr"), std::string::npos) << label->m_strText;
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(fx.doc.UndoLastStep(), row.step);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

// A label made in text entry is not selected, even with the option that
// selects new figures on: the user goes on typing labels, and the selection
// stays as it was. The same label made from the menu in select mode is
// selected.
TEST_F(TextModeLabelTest, ALabelMadeInTextEntryIsNotSelected)
{
    struct SelectNewFigures {
        int before = SelectAfterFigureCreate;
        SelectNewFigures() { SelectAfterFigureCreate = 1; }
        ~SelectNewFigures() { SelectAfterFigureCreate = before; }
    } selectNew;
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        fx.doc.DeselectAllObjs();
        fx.doc.Select(a);
        Save();
        PointAt(row.where(*this));
        Type("Q");
        TypeKey(Qt::Key_Escape);
        CFigure* label = NewestLabel();
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(row.kind(*this, label));
        EXPECT_FALSE(label->m_bSelected);
        EXPECT_TRUE(a->m_bSelected);
        EXPECT_EQ(fx.doc.GetSelCount(), 1);
        EXPECT_EQ(fx.doc.UndoLastStep(), row.step);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
    g_nUIMode = 0;
    fx.doc.DeselectAllObjs();
    ASSERT_TRUE(view->OnLabelMenuCommand(kCmdAddConLblHere, OnLine()));
    Type("Hi");
    TypeKey(Qt::Key_Escape);
    CFigure* label = NewestLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->m_bSelected);
}

// A style with a text of its own gives it to the label and opens no editor.
TEST_F(TextModeLabelTest, ALabelStyleWithItsOwnTextOpensNoEditor)
{
    fx.doc.m_curLblStyle.DefaultText = "Note";
    Click(At(Empty()));
    CFigure* label = NewestLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_strText, "Note");
    EXPECT_EQ(view->TextEditor(), nullptr);
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// "Label" is the placeholder a style holds for no text of its own: the new
// label opens its editor as an empty default text does.
TEST_F(TextModeLabelTest, ALabelStyleSayingLabelOpensTheEditor)
{
    fx.doc.m_curLblStyle.DefaultText = "Label";
    Click(At(Empty()));
    CFigure* label = NewestLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_EQ(view->TextEditor()->Figure(), label);
    view->CloseTextEditor();
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
    EXPECT_EQ(DocText(fx.doc), saved);
}

TEST_F(TextModeLabelTest, HoveringNamesWhatAClickMakesAndShowsWhere)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        Hover(At(row.where(*this)));
        EXPECT_EQ(view->StatusText(), std::string(row.prompt) + Hints());
        // Only a free label is previewed under the cursor.
        EXPECT_EQ(view->IsTrackMarkerShown(), std::string(row.name) == "free");
        Shot(row.name);
    }
    // A figure's text area: the hover feedback and the text cursor.
    Hover(Centre(b));
    EXPECT_EQ(view->StatusText(), "Click to edit text" + Hints());
    EXPECT_TRUE(view->IsTextAreaHoverShown());
    EXPECT_EQ(view->ViewCursor(), int(Qt::IBeamCursor));
    EXPECT_FALSE(view->IsTrackMarkerShown());
    Shot("text area");
    // Ctrl: a free label anywhere, and no freeform hint.
    Move(At(OnLine()), Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(view->StatusText(), "Click to create a label   ESC: select mode");
    EXPECT_FALSE(view->IsTextAreaHoverShown());
    // A current label style is named.
    fx.doc.m_nCurLblStyle = 0;
    fx.doc.m_curLblStyle.m_strName = "Note";
    Hover(At(Empty()));
    EXPECT_EQ(view->StatusText(), "Click to create a \"Note\" label" + Hints());
    // Leaving the view takes every feedback off the picture.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_FALSE(view->IsTrackMarkerShown());
    view->EraseLabelFeedback();
    ExpectNoFeedbackLeft();
    EXPECT_EQ(DocText(fx.doc), saved);
}

// The pointer leaving the view takes the feedback of whatever label it
// showed off the picture: the view does not know where the pointer went.
TEST_F(TextModeLabelTest, LeavingTheViewErasesTheLabelFeedback)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        Hover(At(row.where(*this)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
        ExpectNoFeedbackLeft();
    }
    EXPECT_EQ(DocText(fx.doc), saved);
}

// A repaint under the hover feedback (the document redrawn meanwhile) keeps
// it as it was, and taking it away afterwards leaves no trace.
TEST_F(TextModeLabelTest, ARepaintUnderTheLabelFeedbackKeepsItAndLeavesNoTrace)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        Hover(At(row.where(*this)));
        view->FlushPaint();
        const QImage shown = view->Surface().copy();
        fx.doc.UpdateAllViews(nullptr, 0, nullptr);
        view->FlushPaint();
        EXPECT_TRUE(view->Surface() == shown);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
        view->EraseLabelFeedback();
        ExpectNoFeedbackLeft();
    }
    EXPECT_EQ(DocText(fx.doc), saved);
}

// A flow label realigned while its text is being typed (its figure moved to
// the other side of the line) takes the open editor along.
TEST_F(TextModeLabelTest, AFlowLabelRealignedWhileTypedTakesItsEditorAlong)
{
    Click(At(FlowSlotAtB()));
    ASSERT_TRUE(view->IsTextEditorOpen());
    const CFigure* label = nullptr;
    for (CDiagObj* o : *fx.doc.m_pObjList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->IsFlowLabel())
            label = static_cast<CFigure*>(o);
    ASSERT_NE(label, nullptr);
    const WORD before = label->m_props.TextFormat;
    // B goes over A: the line meets it from below.
    b->SetRectNoUndo(CRect(300, 0, 900, 300));
    con->RecalcRoute();
    fx.doc.UpdateAllStaples(0);
    ASSERT_NE(label->m_props.TextFormat, before) << "the label is realigned";
    const CRect at = view->LogicalRectToClient(label->m_rect);
    EXPECT_TRUE(view->TextEditor()->geometry().contains(QPoint(at.CenterPoint().x, at.CenterPoint().y)));
}

TEST_F(TextModeLabelTest, TheMarkerWaitsAfterAClickUntilTheMouseMoves)
{
    fx.doc.m_curLblStyle.DefaultText = "Note";
    const QPoint p = At(Empty());
    Hover(p + QPoint(-20, -20));
    ASSERT_TRUE(view->IsTrackMarkerShown());
    // The preview shows where the label would go; hidden, the plain
    // diagram is back.
    view->FlushPaint();
    const QImage withMarker = view->Surface().copy();
    Shot("marker");
    EXPECT_TRUE(view->HideTrackMarker(nullptr, nullptr));
    view->FlushPaint();
    EXPECT_FALSE(view->Surface() == withMarker);
    ExpectNoFeedbackLeft();
    Hover(p);
    EXPECT_TRUE(view->IsTrackMarkerShown());
    Click(p);
    EXPECT_FALSE(view->IsTrackMarkerShown());
    ASSERT_NE(NewestLabel(), nullptr);
    Hover(p + QPoint(1, 1));
    EXPECT_FALSE(view->IsTrackMarkerShown());
    Hover(p + QPoint(2, 0));
    EXPECT_FALSE(view->IsTrackMarkerShown());
    Hover(p + QPoint(40, 40));
    EXPECT_TRUE(view->IsTrackMarkerShown());
    Shot("moved");
    CPoint where;
    EXPECT_TRUE(view->HideTrackMarker(nullptr, &where));
    EXPECT_EQ(where, Logical(p + QPoint(40, 40)));
    ExpectNoFeedbackLeft();
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Ctrl places a free label even on a connector or a figure's text.
TEST_F(TextModeLabelTest, CtrlMakesAFreeLabelAnywhere)
{
    fx.doc.m_curLblStyle.DefaultText = "Note";
    for (const CPoint& at : {OnLine(), a->GetCenter()}) {
        SCOPED_TRACE(at.x);
        Save();
        Click(At(at), Qt::ControlModifier);
        CFigure* label = NewestLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->m_pStaple, nullptr);
        EXPECT_EQ(view->TextEditor(), nullptr);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

// The marker belongs to text mode: when another mode was chosen while the
// pointer was elsewhere, the next move over the view takes the marker away.
TEST_F(TextModeLabelTest, AnotherModeTakesTheMarkerAwayAtTheNextMove)
{
    for (int mode : {0, 5}) {
        SCOPED_TRACE(mode);
        g_nUIMode = kTextMode;
        Hover(At(Empty()));
        ASSERT_TRUE(view->IsTrackMarkerShown());
        g_nUIMode = mode;
        Hover(At(Empty()) + QPoint(5, 5));
        EXPECT_FALSE(view->IsTrackMarkerShown());
        ExpectNoFeedbackLeft();
    }
    g_nUIMode = kTextMode;
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Each slot's feedback has a cursor of its own, which shows as the plain
// arrow while the feedback stays: the outline at the target says where the
// label goes. A free label gets the label cursor and the preview. While a
// new label's text is typed, moving onto a slot leaves the cursor as it is.
TEST_F(TextModeLabelTest, OverASlotThePointerIsTheArrowAndTheSlotStaysShown)
{
    const std::function<bool(CKavoView&)> shown[] = {
        [](CKavoView& v) { return v.EraseRectFeedback(nullptr); },
        [](CKavoView& v) { return v.EraseAttachFeedback(nullptr); },
        [](CKavoView& v) { return v.EraseLblDropFeedback(nullptr); },
        [](CKavoView& v) { return v.EraseFigLblFeedback(nullptr); },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kKinds[i].name);
        Hover(At(Empty()));
        ASSERT_EQ(view->ViewCursor(), int(kCursorLabel));
        Hover(At(kKinds[i].where(*this)));
        EXPECT_EQ(view->ViewCursor(), int(Qt::ArrowCursor));
        EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(view->IsTrackMarkerShown());
        EXPECT_TRUE(shown[i](*view));
    }
    Hover(At(Empty()));
    EXPECT_EQ(view->ViewCursor(), int(kCursorLabel));
    EXPECT_TRUE(view->IsTrackMarkerShown());
    Click(At(Empty()));
    ASSERT_NE(view->TextEditor(), nullptr);
    Hover(Centre(b));
    ASSERT_EQ(view->ViewCursor(), int(Qt::IBeamCursor));
    const qint64 typing = view->viewport()->cursor().pixmap().cacheKey();
    Hover(At(OnLine()));
    EXPECT_EQ(view->ViewCursor(), int(Qt::IBeamCursor));
    EXPECT_EQ(view->viewport()->cursor().pixmap().cacheKey(), typing);
    EXPECT_EQ(view->StatusText(), "Click to create a connector label   CTRL: freeform   ESC: close text edit");
    EXPECT_TRUE(view->EraseRectFeedback(nullptr));
    Type("Hi");
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Where a label would go belongs to the label cursor: in another mode the
// next move sets another cursor, and that takes the feedback away.
TEST_F(TextModeLabelTest, AnotherCursorTakesTheLabelFeedbackAway)
{
    for (int mode : {0, 5})
        for (const KindRow& row : kKinds) {
            if (std::string(row.name) == "free")
                continue;
            SCOPED_TRACE(testing::Message() << row.name << " mode " << mode);
            g_nUIMode = kTextMode;
            Hover(At(row.where(*this)));
            g_nUIMode = mode;
            Hover(At(row.where(*this)) + QPoint(2, 2));
            EXPECT_NE(view->ViewCursor(), kCursorLabel);
            EXPECT_FALSE(view->EraseRectFeedback(nullptr));
            EXPECT_FALSE(view->EraseAttachFeedback(nullptr));
            EXPECT_FALSE(view->EraseLblDropFeedback(nullptr));
            EXPECT_FALSE(view->EraseFigLblFeedback(nullptr));
            ExpectNoFeedbackLeft();
        }
    g_nUIMode = kTextMode;
    EXPECT_EQ(DocText(fx.doc), saved);
}

// On a white page the preview of a free label shows the label as its style
// draws it: the page stays white round the sample's text, not inverted.
TEST_F(TextModeLabelTest, TheMarkerShowsTheLabelOnTheWhitePage)
{
    fx.doc.m_curLblStyle.DefaultText = "Note";
    Hover(At(Empty()));
    ASSERT_TRUE(view->IsTrackMarkerShown());
    view->FlushPaint();
    const QImage shown = view->Surface().convertToFormat(QImage::Format_RGB32);
    CRect rc = view->LogicalRectToClient(CRect(Empty(), fx.doc.GetNewLblSize()));
    rc.NormalizeRect();
    rc.DeflateRect(2, 2);
    ASSERT_GT(rc.Width(), 4);
    int white = 0, total = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x, ++total)
            white += shown.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF) ? 1 : 0;
    EXPECT_GT(white, total / 2);
    EXPECT_LT(white, total);
    view->HideTrackMarker(nullptr, nullptr);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// A free label previewed over a connector (Ctrl held) shows the connector
// inverted inside the preview, and only there: against the same preview
// drawn without a connector, exactly the line's pixels inside the marker
// differ, each one inverted. Erasing the preview gives the picture back.
TEST_F(TextModeLabelTest, TheMarkerInvertsTheConnectorUnderItWithinItsBox)
{
    fx.doc.m_curLblStyle.DefaultText = "Note";
    view->HideTrackMarker(nullptr, nullptr);   // the set-up's hover showed one
    view->FlushPaint();
    const QImage before = view->Surface().convertToFormat(QImage::Format_RGB32);
    Move(At(OnLine()), Qt::ControlModifier, Qt::NoButton);
    ASSERT_TRUE(view->IsTrackMarkerShown());
    view->FlushPaint();
    const QImage shown = view->Surface().convertToFormat(QImage::Format_RGB32);
    CPoint where;
    ASSERT_TRUE(view->HideTrackMarker(nullptr, &where));
    view->FlushPaint();
    ASSERT_EQ(view->Surface().convertToFormat(QImage::Format_RGB32), before);
    // The same preview without a connector, drawn and taken off by hand.
    auto drawPlain = [&] {
        std::unique_ptr<CPainterDC> dc = view->GetClientDC();
        view->DrawTrackMarker(*dc, where, nullptr);
        dc->Flush();
    };
    drawPlain();
    const QImage plain = view->Surface().convertToFormat(QImage::Format_RGB32);
    drawPlain();
    EXPECT_EQ(view->Surface().convertToFormat(QImage::Format_RGB32), before);
    CRect box = view->LogicalRectToClient(view->TrackMarkerRect(where));
    box.NormalizeRect();
    const int lineY = At(OnLine()).y();
    int inverted = 0, other = 0, lineInside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb s = shown.pixel(x, y) & 0xFFFFFF, p = plain.pixel(x, y) & 0xFFFFFF;
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (s == p)
                continue;
            (inBox && s == (~p & 0xFFFFFF) ? inverted : other) += 1;
            lineInside += inBox && std::abs(y - lineY) <= 1 ? 1 : 0;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(inverted, box.Width() / 2);
    EXPECT_EQ(lineInside, inverted);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Hovering where a click makes a pinned label shows that label's feedback.
TEST_F(TextModeLabelTest, HoveringShowsTheFeedbackOfEachPinnedLabel)
{
    const std::pair<const char*, std::function<bool(CKavoView&)>> erase[] = {
        {"connector", [](CKavoView& v) { return v.EraseRectFeedback(nullptr); }},
        {"flow", [](CKavoView& v) { return v.EraseAttachFeedback(nullptr); }},
        {"lateral", [](CKavoView& v) { return v.EraseLblDropFeedback(nullptr); }},
        {"figure", [](CKavoView& v) { return v.EraseFigLblFeedback(nullptr); }},
    };
    for (const KindRow& row : kKinds)
        for (const auto& [name, eraseIt] : erase) {
            if (std::string(row.name) != name)
                continue;
            SCOPED_TRACE(name);
            Hover(At(row.where(*this)));
            EXPECT_TRUE(eraseIt(*view));
            ExpectNoFeedbackLeft();
        }
    EXPECT_EQ(DocText(fx.doc), saved);
}

// A label style chosen in text mode starts label entry: every click makes a
// label of that style, on a figure's text too, and hovering the text offers
// no edit. Typing over a figure's text still edits it.
TEST_F(TextModeLabelTest, AChosenLabelStyleMakesEveryClickALabel)
{
    const int note = AddLabelStyle("Note", "Note");
    Save();
    // Plain text mode: the figure's text is edited.
    EXPECT_FALSE(view->InTextEditMode());
    Hover(Centre(b));
    EXPECT_TRUE(view->IsTextAreaHoverShown());

    EnterUIMode(2, kLblStyleCmdFirst + note);
    ASSERT_EQ(g_nUIMode, kTextMode);
    EXPECT_TRUE(view->InTextEditMode());
    Hover(Centre(b) + QPoint(1, 0));
    EXPECT_FALSE(view->IsTextAreaHoverShown());
    EXPECT_NE(view->StatusText().rfind("Click to edit text", 0), 0u) << view->StatusText();
    Click(Centre(b));
    CFigure* label = NewestLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_strText, "Note");
    EXPECT_EQ(view->TextEditor(), nullptr) << "the figure's text stays shut";
    EXPECT_GT(fx.doc.UndoLastStep(), 0);
    EXPECT_EQ(DocText(fx.doc), saved);

    PointAt(b->GetCenter());
    Type("x");
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_EQ(view->TextEditor()->Figure(), b);
    view->CloseTextEditor();

    // Select-text mode ends it; so does text mode entered afresh.
    EnterUIMode(0, 0);
    EnterUIMode(kTextMode, 0);
    EXPECT_FALSE(view->InTextEditMode());
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_TEXTEDIT);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// After a click the preview of the next label waits for the mouse to move
// away. Choosing another label style with the pointer over the view ends
// that wait: the new style's preview shows at the next move. With the
// pointer elsewhere the wait holds.
TEST_F(TextModeLabelTest, ALabelStyleChosenOverTheViewEndsTheMarkersWait)
{
    const int note = AddLabelStyle("Note", "Note");
    const int memo = AddLabelStyle("Memo", "Memo");
    Save();
    const QPoint p = At(Empty());
    for (const bool over : {true, false}) {
        SCOPED_TRACE(over ? "pointer over the view" : "pointer elsewhere");
        EnterUIMode(2, kLblStyleCmdFirst + note);
        PointerOver(p);
        Click(p);
        ASSERT_NE(NewestLabel(), nullptr);
        Hover(p + QPoint(1, 1));
        ASSERT_FALSE(view->IsTrackMarkerShown());
        if (!over)
            QCursor::setPos(view->viewport()->mapToGlobal(QPoint(-40, -40)));
        ASSERT_EQ(view->IsCursorOverView(), over);
        EnterUIMode(2, kLblStyleCmdFirst + memo);
        EXPECT_EQ(fx.doc.m_curLblStyle.m_strName, "Memo");
        Hover(p + QPoint(1, 1));
        EXPECT_EQ(view->IsTrackMarkerShown(), over);
        view->HideTrackMarker(nullptr, nullptr);
        // The next round's click waits again from its own point.
        Hover(p + QPoint(60, 60));
        view->HideTrackMarker(nullptr, nullptr);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

namespace {
// A view in which text is being typed into a text object.
struct TypingView : CKavoView {
    using CKavoView::CKavoView;
    bool InTextEditMode() const override { return true; }
};
} // namespace

// A free label's size and place come from its style's font: one line high
// for a style that keeps to its text and widens, twelve lines wide for one
// that keeps to its text and grows downward, and raised so that its first
// line stands on the point (by the ascent when it grows downward, half of
// it when it keeps centred).
TEST_F(TextModeLabelTest, AFreeLabelIsSizedAndRaisedByItsStylesFont)
{
    CFigStyle& style = fx.doc.m_curLblStyle;
    style.m_props.m_font.m_lf.lfHeight = -12;
    int line = 0, ascent = 0;
    ASSERT_TRUE(GetLogFontMetrics(style.m_props.m_font.m_lf, nullptr, &line, &ascent));
    ASSERT_GT(ascent, 1);
    const int w = style.Width, h = style.Height;
    ASSERT_NE(w, 12 * line);
    ASSERT_NE(h, line);
    constexpr DWORD kRuled = 0x4000 | 0x8000 | 0x10000 | 0x20000 | 0x40000 | 128 | 256 | 8 | 16 | 32;
    const struct {
        const char* name;
        DWORD flags;
        CRect rect;   // relative to the point
    } rows[] = {
        {"one line, growing down", 0x4000 | 128 | 32, {0, -ascent, w, line - ascent}},
        {"twelve lines wide, centred", 0x20000 | 256 | 16, {0, -(ascent / 2), 12 * line, h - ascent / 2}},
        {"both, growing up", 0x4000 | 0x20000 | 128 | 256 | 8, {0, 0, 12 * line, line}},
        {"growth without its fit bit", 0x4000 | 0x20000 | 8, {0, 0, w, h}},
        {"fit bits crossed", 0x4000 | 256 | 8, {0, 0, w, h}},
    };
    const CPoint at(1200, 1500);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        style.m_props.Behavior.low = (style.m_props.Behavior.low & ~kRuled) | row.flags;
        Save();
        CFigure* label = view->CreateLbl(at);
        ASSERT_NE(label, nullptr);
        CRect expected = row.rect;
        expected.OffsetRect(at.x, at.y);
        EXPECT_EQ(label->m_rect, expected);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
    // A click in text mode makes the same label where it was clicked.
    style.m_props.Behavior.low = (style.m_props.Behavior.low & ~kRuled) | 0x4000 | 128 | 32;
    Save();
    const QPoint click = At(at);
    Click(click);
    CFigure* label = NewestLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_rect.TopLeft(), Logical(click) - CSize(0, ascent));
    EXPECT_EQ(label->m_rect.Height(), line);
}

// While text is typed into a text object, a free label stands centred where
// the mouse last was, at the size the preview shows, and every kind of label
// takes the current label style, whatever style a setting names.
TEST_F(TextModeLabelTest, WhileTypingIntoATextObjectLabelsKeepToTheCurrentStyle)
{
    CFigProps props = fx.doc.m_curLblStyle.m_props;
    const int autoStyle =
        fx.doc.m_figStyles.AddFigStyle(&props, "Auto", 1, 1, 1, "", "", 200, 100, "auto", "", nullptr, 0, "");
    ASSERT_GE(autoStyle, 0);
    fx.doc.m_strAutoLabelStyle = "Auto";
    fx.doc.m_curLblStyle.DefaultText = "Note";
    Save();
    // An ordinary view takes the style the setting names.
    CRect rc;
    fx.doc.CalcFigLblRect(a, fx.doc.GetNewFigLblSize(), 8, rc, fx.doc.GetFigLblGap());
    ASSERT_TRUE(view->CreateFigLbl(a, 8, rc));
    EXPECT_EQ(NewestLabel()->m_strText, "auto");
    fx.doc.UndoLastStep();

    ShowActiveView(app, std::make_unique<TypingView>(&fx.doc));
    ASSERT_TRUE(view->CreateFigLbl(a, 8, rc));
    EXPECT_EQ(NewestLabel()->m_strText, "Note");
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);

    // Without a text to fit it to, the label keeps the size it was given.
    fx.doc.m_curLblStyle.DefaultText.clear();
    const QPoint mouse(500, 400);
    Hover(mouse);
    CFigure* label = view->CreateLbl(CPoint(300, 300));
    ASSERT_NE(label, nullptr);
    const CSize size = fx.doc.GetNewLblSize();
    EXPECT_EQ(label->m_rect.Size(), size);
    const CPoint centre = Logical(mouse);
    EXPECT_EQ(label->m_rect.TopLeft(), CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2));
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATELBL);
    EXPECT_EQ(DocText(fx.doc), saved);
}
