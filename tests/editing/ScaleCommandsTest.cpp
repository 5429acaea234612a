// Scale by a percentage and into the page, against hand-worked rectangles;
// one UDMAC_SCALE step whose undo gives the saved text back, or a reset log.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "document/EditScenarioSupport.h"
#include "document/TraceCapture.h"

#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CStaple.h"
#include "document/LabelPlacement.h"
#include "document/PageLayout.h"
#include "editing/MoveContext.h"
#include "editing/ScaleCommands.h"
#include "fileformat/DiagramRecordWriter.h"
#include "keyword/KeywordHooks.h"
#include "keyword/KeywordStreams.h"
#include "platform/WinTypes.h"
#include "richtext/FigureTextFit.h"
#include "shapes/FigFlags.h"
#include "shapes/CConPropMask.h"
#include "shapes/CConProps.h"
#include "undo/UndoCodes.h"

namespace {
class ScaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallMoveContext();
        doc.m_bAlignToGrid = 0;
        a = fx.AddBox(1000, 1000, 400, 200, "A");
        b = fx.AddBox(2000, 1400, 200, 100, "B");
        con = AddConBetween(doc, a, b);
        a->m_props.BorderWidth = 1;
        a->m_props.m_font.m_lf.lfHeight = -40;
        b->m_props.m_font.m_lf.lfHeight = -60;
        doc.ResetUndoLog();
        saved = DocText(doc);
    }
    void TearDown() override { SetScaleDialog(nullptr); }
    void ExpectUndone()
    {
        ASSERT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), UDMAC_SCALE);
        doc.UndoLastStep();
        EXPECT_EQ(DocText(doc), saved);
        EXPECT_FALSE(doc.CanUndo());
    }
    DiagramFixture fx;
    CKavoDoc& doc = fx.doc;
    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CConnector* con = nullptr;
    std::string saved;
};
} // namespace

TEST_F(ScaleTest, HalfKeepsTheTopLeftCorner)
{
    // All objects span (1000,1000)-(2200,1500).
    ASSERT_EQ(ScaleSourceRect(doc, false), CRect(1000, 1000, 2200, 1500));
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, ScaleOptions(), false));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1200, 1100));
    EXPECT_EQ(b->m_rect, CRect(1500, 1200, 1600, 1250));
    EXPECT_EQ(ScaleSourceRect(doc, false).TopLeft(), CPoint(1000, 1000));
    EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, -20) << "text sizes halved";
    EXPECT_EQ(con->GetEndFig(1), a);
    EXPECT_EQ(con->GetEndFig(2), b);
    ExpectUndone();
}

TEST_F(ScaleTest, OnlyTheSelectionWhenAsked)
{
    doc.SelectObj(b, 1, 0, 0);
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, true, ScaleOptions(), false));
    EXPECT_EQ(b->m_rect, CRect(2000, 1400, 2400, 1600));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1400, 1200));
    ExpectUndone();
}

TEST_F(ScaleTest, AThinBorderNeverVanishes)
{
    ScaleOptions options;
    options.scaleBorders = true;
    con->m_props.LineWidth = 1;
    con->m_props.FIBdrWidth = 2;
    ASSERT_TRUE(ScaleByPercent(doc, 10, 100, false, options, false));
    EXPECT_EQ(a->m_props.BorderWidth, 1);
    EXPECT_EQ(con->m_props.LineWidth, 1);
    EXPECT_EQ(con->m_props.FIBdrWidth, 1);
    EXPECT_EQ(con->m_props.End1Length, 3);
    ExpectUndone();
}

// The limits are what the dialog offers; scaling itself refuses only a
// ratio that is not positive.
TEST_F(ScaleTest, TheLimitsAreTheDialogsAndOnlyNoRatioIsRefused)
{
    int lowest = 0, highest = 0;
    ScalePercentLimits(doc, false, lowest, highest);
    EXPECT_EQ(lowest, 10);
    // The work space ends at 16000: (16000 - 1000) / 1200 wide, / 500 high.
    EXPECT_EQ(highest, 1250);
    for (const auto& [num, den] : {std::pair{0, 100}, {100, 0}, {-50, 100}}) {
        EXPECT_FALSE(ScaleByPercent(doc, num, den, false, ScaleOptions(), false)) << num << "/" << den;
        EXPECT_EQ(DocText(doc), saved);
        EXPECT_FALSE(doc.CanUndo());
    }
    ASSERT_TRUE(ScaleByPercent(doc, 5, 100, false, ScaleOptions(), false));
    EXPECT_EQ(ScaleSourceRect(doc, false).TopLeft(), CPoint(1000, 1000));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1020, 1010));
    ExpectUndone();
}

// Every scaled line property by MulDiv, the widths never falling from
// non-zero to 0, and each scaled field marked.
TEST(ScaleConPropsTest, ScalesEndsLineAndFlowIndicatorAndMarksThem)
{
    CConProps props;
    props.End1Length = 30;
    props.End2Length = 45;
    props.LineWidth = 1;
    props.EndBorderWidth = 3;
    props.FISize = 50;
    props.FIBdrWidth = 2;
    props.FISpacing = 120;
    CConPropMask mask;
    ScaleConProps(props, 1, 3, &mask);
    EXPECT_EQ(props.End1Length, 10);
    EXPECT_EQ(props.End2Length, 15);
    EXPECT_EQ(props.LineWidth, 1) << "a thin line stays";
    EXPECT_EQ(props.EndBorderWidth, 1);
    EXPECT_EQ(props.FISize, 17);
    EXPECT_EQ(props.FIBdrWidth, 1) << "a thin border stays";
    EXPECT_EQ(props.FISpacing, 40);
    for (const int32_t flag : {mask.m_bEnd1Length, mask.m_bEnd2Length, mask.m_bLineWidth, mask.m_bEndBorderWidth,
                               mask.m_bFISize, mask.m_bFIBdrWidth, mask.m_bFISpacing})
        EXPECT_NE(flag, 0);
    props.LineWidth = 0;
    ScaleConProps(props, 1, 3, nullptr);
    EXPECT_EQ(props.LineWidth, 0) << "no line stays none";
}

TEST_F(ScaleTest, ResetUndoLeavesAnEmptyLog)
{
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    doc.LogFigRect(a);
    doc.UndoEndStep();
    ASSERT_TRUE(doc.CanUndo());
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, false, ScaleOptions(), true));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1800, 1400));
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(ScaleTest, ToThePageFitsCentredKeepingTheAspect)
{
    CRect page;
    GetPageAreaRect(doc, page);
    ASSERT_TRUE(ScaleToRect(doc, page, false, ScaleOptions(), false));
    const CRect now = ScaleSourceRect(doc, false);
    EXPECT_NEAR(double(now.Width()) / now.Height(), 1200.0 / 500.0, 0.02);
    EXPECT_NEAR(now.Width(), page.Width(), 2) << "the wider side fills the page";
    EXPECT_NEAR(now.CenterPoint().y, page.CenterPoint().y, 2);
    ExpectUndone();
}

TEST_F(ScaleTest, TheCommandRunsTheDialogAndRemembersItsOptions)
{
    EXPECT_FALSE(OnScale(doc)) << "no dialog installed";
    ScaleDialogData seen;
    int answer = 150;
    SetScaleDialog([&](ScaleDialogData& d) {
        seen = d;
        if (answer == 0)
            return false;
        d.newPercent = answer;
        d.options.scaleBorders = false;
        return true;
    });
    answer = 0;
    g_nUIMode = 4;
    EXPECT_FALSE(OnScale(doc)) << "cancelled";
    EXPECT_EQ(g_nUIMode, 0) << "connector drawing is left for selection";
    EXPECT_FALSE(seen.selection);
    EXPECT_EQ(seen.oldPercent, 100);
    EXPECT_EQ(seen.highestPercent, 1250);
    // The smallest text size 40: 1200 x 4 / 40 = 120 wide -> 10 percent.
    EXPECT_EQ(seen.proposedPercent, 10);
    answer = 100;
    EXPECT_FALSE(OnScale(doc)) << "the same percentage changes nothing";
    EXPECT_EQ(DocText(doc), saved);
    answer = 150;
    ASSERT_TRUE(OnScale(doc));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1600, 1300));
    ExpectUndone();
    answer = 0;
    OnScale(doc);
    EXPECT_FALSE(seen.options.scaleBorders) << "the options of the last use";
}

// The styles scale with the document's defaults, which no undo record
// holds: the scaling resets the log rather than leave an Undo that would
// give back the styles but not the defaults.
TEST_F(ScaleTest, StylesScaleWithTheDocumentsDefaultsAndResetTheLog)
{
    ScaleOptions options;
    options.scaleStyles = true;
    ASSERT_GT(doc.m_figStyles.GetCount(), 0);
    const CFigStyle before = *doc.m_figStyles.GetAt(0);
    doc.m_curFigStyle.m_props.BorderWidth = 3;
    doc.m_curLblStyle.m_props.BorderWidth = 1;
    doc.m_curConStyle.m_props.LineWidth = 3;
    doc.m_nLabelToFigSpacing = 10;
    doc.m_nLabelToConSpacing = -1;
    doc.m_nFigMarginLeft = 12;
    doc.m_nConnectorJogRadius = 18;
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    doc.LogFigRect(a);
    doc.UndoEndStep();
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, false, options, false));
    EXPECT_EQ(doc.m_figStyles.GetAt(0)->Width, 2 * before.Width);
    EXPECT_EQ(doc.m_figStyles.GetAt(0)->Height, 2 * before.Height);
    EXPECT_EQ(doc.m_curFigStyle.m_props.BorderWidth, 6);
    EXPECT_EQ(doc.m_curLblStyle.m_props.BorderWidth, 2);
    EXPECT_EQ(doc.m_curConStyle.m_props.LineWidth, 6);
    EXPECT_EQ(doc.m_nLabelToFigSpacing, 20);
    EXPECT_EQ(doc.m_nLabelToConSpacing, -1) << "the program's default stays";
    EXPECT_EQ(doc.m_nFigMarginLeft, 24);
    EXPECT_EQ(doc.m_nConnectorJogRadius, 36);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(ScaleCannotBeUndone(options));
    EXPECT_FALSE(ScaleCannotBeUndone(ScaleOptions()));
}

// Whole units with the remainder dropped, as the percentage says.
TEST_F(ScaleTest, TargetSizesDropTheRemainder)
{
    doc.SelectObj(fx.AddBox(4000, 4000, 333, 201, "C"), 1, 0, 0);
    const CRect from = ScaleSourceRect(doc, true);
    ASSERT_EQ(from.Size(), CSize(333, 201));
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, true, ScaleOptions(), false));
    const CRect to = ScaleSourceRect(doc, true);
    EXPECT_EQ(to.Size(), CSize(166, 100));
    // Placed around its mapped centre, which an odd size leaves within a unit.
    EXPECT_NEAR(to.left, from.left, 1);
    EXPECT_NEAR(to.top, from.top, 1);
}

// A figure linked to another keeps its place against it at the scaled
// distance, whichever side it lies on; the scaled offset is rounded by
// adding a half and truncating, which takes the one on the left a unit
// nearer. A junction keeps its size.
TEST_F(ScaleTest, LinkedFiguresKeepTheScaledDistanceAndJunctionsTheirSize)
{
    CFigure* right = fx.AddBox(1605, 1000, 100, 100, "R");
    CFigure* left = fx.AddBox(395, 1000, 100, 100, "L");
    auto link = [&](CFigure* follower) {
        auto* s = new CStaple(&doc);
        s->MakeFigLink(a, 0, 0, follower, 0, 0, 0, 0);
        s->RecordOffset(nullptr);
        EXPECT_TRUE(doc.AddStapleWithId(s));
        return s;
    };
    CStaple* toRight = link(right);
    CStaple* toLeft = link(left);
    ASSERT_EQ(toRight->OffsetX, 605);
    ASSERT_EQ(toLeft->OffsetX, -605);
    CFigure* jct = doc.CreateFigAt(CPoint(1500, 1700), 1);
    ASSERT_NE(jct, nullptr);
    AddConBetween(doc, b, jct);
    ASSERT_TRUE(jct->IsInvisible());
    const CSize jctSize = jct->m_rect.Size();
    doc.ResetUndoLog();
    saved = DocText(doc);
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, ScaleOptions(), false));
    EXPECT_NEAR(toRight->OffsetX, 303, 1);
    EXPECT_EQ(toLeft->OffsetX, 1 - toRight->OffsetX);
    EXPECT_EQ(right->m_rect.left - a->m_rect.left, toRight->OffsetX);
    EXPECT_EQ(left->m_rect.left - a->m_rect.left, toLeft->OffsetX);
    EXPECT_EQ(jct->m_rect.Size(), jctSize);
    ExpectUndone();
}

// "Connectors" scales the connectors' line properties, "Drop shadows" the
// document's shadow (only with the whole diagram); both come back on Undo.
TEST_F(ScaleTest, TheConnectorsAndDropShadowsBoxesChooseWhatScales)
{
    con->m_props.LineWidth = 4;
    doc.m_shadowSpec = CShadowSpec(1, 0x808080, 10, 20, 4, 128);
    doc.ResetUndoLog();
    saved = DocText(doc);
    ScaleOptions options;
    options.connectors = false;
    options.dropShadows = false;
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, false, options, false));
    EXPECT_EQ(con->m_props.LineWidth, 4);
    EXPECT_EQ(doc.m_shadowSpec.m_nOffsetX, 10);
    ExpectUndone();
    doc.SelectObj(a, 1, 0, 0);
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, true, ScaleOptions(), false));
    EXPECT_EQ(doc.m_shadowSpec.m_nOffsetX, 10) << "a selection leaves the document's shadow";
    doc.UndoLastStep();
    doc.ClearSelection();
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, false, ScaleOptions(), false));
    EXPECT_EQ(con->m_props.LineWidth, 8);
    EXPECT_EQ(doc.m_shadowSpec.m_nOffsetX, 20);
    EXPECT_EQ(doc.m_shadowSpec.m_nOffsetY, 40);
    ExpectUndone();
    EXPECT_EQ(doc.m_shadowSpec.m_nOffsetX, 10);
}

// With the styles the command warns (string 680) before it resets the log;
// Cancel scales nothing, the check box stops the warning.
TEST_F(ScaleTest, ScalingTheStylesWarnsThatUndoWillNotWork)
{
    const int warn = WarnNoUndoScale;
    auto* const oldDlg = g_pfnKwWarningDlg;
    static std::string shown;
    static int answer = IDCANCEL;
    static bool dontShow = false;
    g_pfnKwWarningDlg = [](const std::string& text, bool* pbDontShow) {
        shown = text;
        *pbDontShow = dontShow;
        return answer;
    };
    SetScaleDialog([](ScaleDialogData& d) {
        d.newPercent = 200;
        d.options.scaleStyles = true;
        return true;
    });
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    doc.LogFigRect(a);
    doc.UndoEndStep();
    WarnNoUndoScale = 1;
    EXPECT_FALSE(OnScale(doc));
    EXPECT_EQ(shown, "The Undo feature will not work for scaling the diagram and its styles.");
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1400, 1200)) << "cancelled";
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(WarnNoUndoScale, 1);
    answer = IDOK;
    dontShow = true;
    ASSERT_TRUE(OnScale(doc));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1800, 1400));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(WarnNoUndoScale, 0);
    shown.clear();
    answer = IDCANCEL;
    ASSERT_TRUE(OnScale(doc)) << "no warning once it is switched off";
    EXPECT_TRUE(shown.empty());
    WarnNoUndoScale = warn;
    g_pfnKwWarningDlg = oldDlg;
}

// A free label's text scales with it and the label fits its scaled text:
// nothing of "free note" is cut off at 70% nor at 130%.
TEST_F(ScaleTest, ALabelKeepsAllOfItsScaledText)
{
    CFigProps props = doc.m_curLblStyle.m_props;
    SetFlagBits(props.Behavior, kFigFlagLabel, 256 | 512, true);
    auto* label = new CFigure(1200, 1700, 100, 300, props, -1, 1, "free note", "", CFigure::CreateArgs(), &doc);
    doc.AddFigWithId(label);
    FitFigToText(doc, label, 0, false, false, nullptr);
    const LONG height = label->m_props.m_font.m_lf.lfHeight;
    doc.ResetUndoLog();
    saved = DocText(doc);
    for (const int percent : {70, 130}) {
        SCOPED_TRACE(percent);
        const CPoint centre = label->m_rect.CenterPoint();
        ScaleOptions options;
        options.scaleText = true;
        ASSERT_TRUE(ScaleByPercent(doc, percent, 100, false, options, false));
        EXPECT_EQ(label->m_props.m_font.m_lf.lfHeight, MulDiv(height, percent, 100));
        CRect fitted;
        EXPECT_FALSE(CalcSizeForText(*label, fitted, 1, nullptr))
            << "the text needs " << fitted.Width() << " x " << fitted.Height() << ", the label is "
            << label->m_rect.Width() << " x " << label->m_rect.Height();
        // Around its scaled centre, within the rounding of the fit.
        const CPoint scaled(1000 + MulDiv(centre.x - 1000, percent, 100), 1000 + MulDiv(centre.y - 1000, percent, 100));
        EXPECT_NEAR(label->m_rect.CenterPoint().x, scaled.x, 2);
        EXPECT_NEAR(label->m_rect.CenterPoint().y, scaled.y, 2);
        ExpectUndone();
    }
}

// "Figure borders" decides whether the figures' borders scale; a label's
// border keeps its width either way.
TEST_F(ScaleTest, FigureBordersScaleOnlyWhenAskedAndNeverALabels)
{
    CFigProps props = doc.m_curLblStyle.m_props;
    SetFlagBits(props.Behavior, kFigFlagLabel, 256 | 512, true);
    props.BorderWidth = 8;
    auto* label = new CFigure(1200, 1700, 100, 300, props, -1, 1, "note", "", CFigure::CreateArgs(), &doc);
    doc.AddFigWithId(label);
    ASSERT_TRUE(label->m_bLabel);
    a->m_props.BorderWidth = 8;
    doc.ResetUndoLog();
    saved = DocText(doc);
    for (const bool borders : {false, true}) {
        SCOPED_TRACE(borders);
        ScaleOptions options;
        options.scaleBorders = borders;
        ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, options, false));
        EXPECT_EQ(a->m_props.BorderWidth, borders ? 4 : 8);
        EXPECT_EQ(label->m_props.BorderWidth, 8);
        ExpectUndone();
    }
}

// Scaling a selection of connectors alone still changes the diagram: it is
// marked modified.
TEST_F(ScaleTest, ScalingOnlyConnectorsMarksTheDiagramModified)
{
    con->m_props.LineWidth = 8;
    con->RecalcRoute();
    const CPoint p1 = con->EndPoint1, p2 = con->EndPoint2;
    doc.SetModifiedFlag(false);
    doc.SelectObj(con, 1, 0, 0);
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, true, ScaleOptions(), false));
    EXPECT_EQ(con->m_props.LineWidth, 4);
    EXPECT_TRUE(doc.IsModified());
    // Its figures were not scaled: its ends still meet them where they did.
    EXPECT_EQ(con->EndPoint1, p1);
    EXPECT_EQ(con->EndPoint2, p2);
}

namespace {
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

// Every connector end is attached anew at its point mapped into the target
// (a free end lands there, an attached one stays on its figure and
// connection point), one re-attach record per end; the connector's
// properties are logged only when its line properties are scaled.
TEST_F(ScaleTest, ConnectorEndsAreReattachedAtTheirMappedPoints)
{
    CConnector* loose = AddFreeCon(doc, CPoint(1100, 1450), CPoint(2100, 1450));
    doc.ResetUndoLog();
    saved = DocText(doc);
    const int32_t id1 = con->m_nConPtId1, id2 = con->m_nConPtId2;
    ScaleOptions options;
    options.connectors = false;
    {
        TraceCapture trace;
        ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, options, false));
        EXPECT_EQ(Count(trace.Lines(), "UndoLog(UDOC_CONROTATE)"), 4u) << trace.Lines();
        EXPECT_EQ(Count(trace.Lines(), "UndoLog(UDOC_CONPROPS)"), 0u) << trace.Lines();
    }
    // (1000,1000)-(2200,1500) into (1000,1000)-(1600,1250).
    EXPECT_EQ(loose->EndPoint1, CPoint(1050, 1225));
    EXPECT_EQ(loose->EndPoint2, CPoint(1550, 1225));
    EXPECT_EQ(loose->GetEndFig(1), nullptr);
    EXPECT_EQ(loose->GetEndFig(2), nullptr);
    EXPECT_EQ(con->GetEndFig(1), a);
    EXPECT_EQ(con->GetEndFig(2), b);
    EXPECT_EQ(con->m_nConPtId1, id1);
    EXPECT_EQ(con->m_nConPtId2, id2);
    ExpectUndone();
    TraceCapture trace;
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, ScaleOptions(), false));
    EXPECT_EQ(Count(trace.Lines(), "UndoLog(UDOC_CONPROPS)"), 2u) << trace.Lines();
    ExpectUndone();
}

// A flow label whose figure is scaled while the label itself is not (only
// the figure selected) is placed anew in its slot beside the connector
// where it meets the scaled figure.
TEST_F(ScaleTest, AFlowLabelLeftOutIsPlacedAnewBesideItsScaledFigure)
{
    CFigProps props = doc.m_curLblStyle.m_props;
    SetFlagBits(props.Behavior, kFigFlagLabel, 256 | 512, true);
    auto* label = new CFigure(1500, 900, 60, 120, props, -1, 1, "yes", "", CFigure::CreateArgs(), &doc);
    doc.AddFigWithId(label);
    auto* flow = new CStaple(&doc);
    flow->MakeFlowLbl(a, label, con, 1);
    ASSERT_TRUE(doc.AddStapleWithId(flow));
    doc.UpdateAllStaples(0);
    const CRect before = label->m_rect;
    const CSize size = before.Size();
    doc.ResetUndoLog();
    saved = DocText(doc);
    doc.SelectObj(a, 1, 0, 0);
    ASSERT_TRUE(ScaleByPercent(doc, 200, 100, true, ScaleOptions(), false));
    ASSERT_EQ(a->m_rect, CRect(1000, 1000, 1800, 1400));
    int gap = 0, inflate = 0;
    doc.GetLabelSpacing(gap, inflate);
    CRect r1, r2;
    int corner1 = -1, corner2 = -1;
    ASSERT_TRUE(CalcFlowLblRects(*con, *a, size, gap, inflate, r1, r2, corner1, corner2));
    EXPECT_EQ(label->m_rect, r1);
    EXPECT_NE(label->m_rect, before);
    doc.ClearSelection();
    ExpectUndone();
}

// A label on a scaled connector stays on its line at its place along it,
// and one Undo gives everything back.
TEST_F(ScaleTest, AConnectorLabelStaysOnItsScaledConnector)
{
    con->RecalcRoute();
    CFigProps props = doc.m_curLblStyle.m_props;
    SetFlagBits(props.Behavior, kFigFlagLabel, 256 | 512, true);
    const CPoint mid((con->EndPoint1.x + con->EndPoint2.x) / 2, (con->EndPoint1.y + con->EndPoint2.y) / 2);
    auto* label = new CFigure(mid.x - 60, mid.y - 30, 60, 120, props, -1, 1, "on", "", CFigure::CreateArgs(), &doc);
    doc.AddFigWithId(label);
    CStaple* staple = doc.CreateConLblStaple(con, mid, label);
    ASSERT_NE(staple, nullptr);
    doc.UpdateAllStaples(0);
    doc.ResetUndoLog();
    saved = DocText(doc);
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, false, ScaleOptions(), false));
    const CRect on = CStaple::RectAtAnchor(staple->GetPointAtConPos(), label->m_rect.Width(),
                                           label->m_rect.Height(), staple->Fig1PosX, staple->Fig1PosY);
    EXPECT_EQ(label->m_rect, on);
    ExpectUndone();
}

// With nothing to scale the dialog still opens (with no proposal), and its
// answer changes nothing: no rectangle to scale from, no undo step.
TEST(ScaleEmptyDiagram, OffersNoProposalAndScalesNothing)
{
    InstallMoveContext();
    DiagramFixture empty;
    empty.doc.ResetUndoLog();
    const std::string before = DocText(empty.doc);
    ScaleDialogData seen;
    SetScaleDialog([&](ScaleDialogData& d) {
        seen = d;
        d.newPercent = 50;
        return true;
    });
    EXPECT_FALSE(OnScale(empty.doc));
    SetScaleDialog(nullptr);
    EXPECT_EQ(seen.proposedPercent, 0);
    EXPECT_EQ(seen.highestPercent, 100);
    EXPECT_FALSE(ScaleToRect(empty.doc, CRect(0, 0, 1000, 1000), false, ScaleOptions(), false));
    EXPECT_EQ(DocText(empty.doc), before);
    EXPECT_FALSE(empty.doc.CanUndo());
}

// A figure link keeps its distance unscaled when only one of its figures is
// scaled: the distance scales with the pair, never with one of them alone.
TEST_F(ScaleTest, ALinkToAFigureLeftOutKeepsItsDistance)
{
    CFigure* right = fx.AddBox(2000, 1000, 100, 100, "R");
    auto* link = new CStaple(&doc);
    link->MakeFigLink(a, 0, 0, right, 0, 0, 0, 0);
    link->RecordOffset(nullptr);
    ASSERT_TRUE(doc.AddStapleWithId(link));
    ASSERT_EQ(link->OffsetX, 1000);
    doc.ResetUndoLog();
    saved = DocText(doc);
    doc.SelectObj(a, 1, 0, 0);
    ASSERT_TRUE(ScaleByPercent(doc, 50, 100, true, ScaleOptions(), false));
    EXPECT_EQ(a->m_rect, CRect(1000, 1000, 1200, 1100));
    EXPECT_EQ(link->OffsetX, 1000);
    ExpectUndone();
}

// Objects without height (a figure flattened to a line) have nothing to
// scale: no proposal, and no scaling.
TEST(ScaleFlatDiagram, OffersNoProposalAndScalesNothing)
{
    InstallMoveContext();
    DiagramFixture flat;
    CFigure* line = flat.AddBox(1000, 1000, 400, 0, "A");
    line->m_props.m_font.m_lf.lfHeight = -40;
    flat.doc.ResetUndoLog();
    ASSERT_EQ(ScaleSourceRect(flat.doc, false).Height(), 0);
    ASSERT_GT(ScaleSourceRect(flat.doc, false).Width(), 0);
    EXPECT_EQ(ProposedScalePercent(flat.doc, false), 0);
    const std::string before = DocText(flat.doc);
    EXPECT_FALSE(ScaleByPercent(flat.doc, 50, 100, false, ScaleOptions(), false));
    EXPECT_EQ(DocText(flat.doc), before);
}
