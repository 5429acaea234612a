/*
 * Tests the wizard's fill and shadow choices stored in the application profile, and the document's
 * colour-scheme command. The profile tests save and load specs through a temporary profile and
 * check every key's default. The scheme tests swap the loader, dialog and apply services in
 * GetColorSchemeServices for lambdas, run OnApplyColorScheme, and check four things: which objects
 * take their style's colours, what the dialog was offered, what undo restores, and how often the
 * style bar hook fires. The services and the hook are shared state, so tests set what they rely on
 * before calling the command.
 */
#include "DocTestSupport.h"
#include "common/TestSupport.h"

#include "core/CAppProfile.h"
#include "document/ColorScheme.h"
#include "document/ShadowDescription.h"
#include "fileformat/DocFileHooks.h"

#include <gtest/gtest.h>

TEST(WizardChoices, FillAndShadowThroughTheProfile)
{
    CTempProfile profile;
    // The constructor values all differ from the defaults, so a load that left any field alone
    // would fail the next check.
    CShadowSpec shadow(1, RGB(1, 2, 3), 4, 5, 6, 7);
    shadow.LoadWizard();  // nothing stored yet: the defaults
    EXPECT_EQ(shadow, CShadowSpec(0, 0, 8, 8, 4, 153));
    // Every field, including a negative offset, differs from the defaults, so the equality shows
    // each one survives the save and load.
    CShadowSpec saved(1, RGB(10, 20, 30), -3, 12, 9, 200);
    saved.SaveWizard();
    shadow.LoadWizard();
    EXPECT_EQ(shadow, saved);

    CFillSpec fill;
    fill.LoadWizard();
    // With no fill stored, kind 1 and band 80 are the defaults; the block below checks the rest.
    EXPECT_EQ(fill.m_nKind, 1);
    EXPECT_EQ(fill.m_nBand, 80);
    {
        // Every fill key's default, read over a record holding other values.
        CFillSpec other;
        // Setting every field to 7 first means a matching default proves that field was read, not
        // merely left as it was.
        other.m_nKind = other.m_nAngle = other.m_nFocus = other.m_nVariant = 7;
        other.m_nCentreX = other.m_nCentreY = other.m_nIntensity = other.m_nGrowth = 7;
        other.m_nGamma = other.m_nBand = 7;
        other.m_crColor1 = other.m_crColor2 = RGB(7, 7, 7);
        other.LoadWizard();
        const int32_t have[] = {other.m_nKind, other.m_nAngle, other.m_nFocus, other.m_nVariant,
                                other.m_nCentreX, other.m_nCentreY, other.m_nIntensity, other.m_nGrowth,
                                other.m_nGamma, other.m_nBand};
        // The index in a failure message follows the order of have, so 2 means m_nFocus, whose
        // default is 50.
        const int32_t want[] = {1, 0, 50, 0, 50, 50, 100, 0, 0, 80};
        for (size_t i = 0; i < std::size(want); ++i)
            EXPECT_EQ(have[i], want[i]) << i;
        // 0xFFFFFF is white, the default of both colours.
        EXPECT_EQ(other.m_crColor1, COLORREF(0xFFFFFF));
        EXPECT_EQ(other.m_crColor2, COLORREF(0xFFFFFF));
    }
    // Every field now differs from its default, so IsEqual passes only if each key round-trips.
    fill.m_nKind = 2;
    fill.m_crColor1 = RGB(200, 0, 0);
    fill.m_crColor2 = RGB(0, 0, 200);
    fill.m_nAngle = 45;
    // Every field goes through its own key.
    fill.m_nFocus = 31;
    fill.m_nVariant = 2;
    fill.m_nCentreX = 32;
    fill.m_nCentreY = 33;
    fill.m_nIntensity = 34;
    fill.m_nGrowth = 35;
    fill.m_nGamma = 1;
    fill.m_nBand = 36;
    fill.SaveWizard();
    CFillSpec back;
    back.LoadWizard();
    EXPECT_TRUE(back.IsEqual(fill));
    // "FillColorTo" is read after "FillColorSolid" into the same field.
    AfxGetAppProfile().WriteProfileColor("Wizard", "FillColorTo", RGB(0, 99, 0));
    back.LoadWizard();
    EXPECT_EQ(back.m_crColor1, RGB(0, 99, 0));
    fill.SaveWizard();  // the solid colour is written over the older "FillColorTo"
    back.LoadWizard();
    EXPECT_EQ(back.m_crColor1, RGB(200, 0, 0));
}

// "FillColorTo" is read second into the solid colour with its own default:
// a profile that holds only "FillColorSolid" gives white.
TEST(WizardChoices, TheSecondSolidColourKeyWinsWithItsDefault)
{
    CTempProfile profile;
    AfxGetAppProfile().WriteProfileColor("Wizard", "FillColorSolid", RGB(0, 99, 0));
    CFillSpec fill;
    fill.LoadWizard();
    EXPECT_EQ(fill.m_crColor1, COLORREF(0xFFFFFF));
}

namespace {
// The counter is a file-level global, so each test that checks it zeroes it first.
int g_styleBarRedraws = 0;
void CountStyleBarRedraw()
{
    ++g_styleBarRedraws;
}
} // namespace

// The style bar is redrawn through the one hook that styles coming in use.
TEST(ColorScheme, SelectionOnlyRecoloursSelectedObjectsAndUndoes)
{
    g_styleBarRedraws = 0;
    // The hook is a shared function pointer, so it is set here rather than left over from another
    // test.
    GetDocFileHooks().rebuildStyleBar = &CountStyleBarRedraw;
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_strTemplate = "/templates/Flow.kvt";
    CFigProps props;
    props.m_fill.m_crColor1 = RGB(255, 255, 255);
    // The new style is appended, so the count minus one is its index.
    ASSERT_EQ(doc.m_figStyles.AddFigStyle(&props, "Box", 1, 1, 0, "", "", 256, 172, "", "", nullptr, 0, ""), 1);
    const int box = doc.m_figStyles.GetCount() - 1;
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    for (CFigure* f : {a, b}) {
        f->m_nStyle = box;
        f->m_nId = doc.m_nNextId++;
        ASSERT_TRUE(doc.AddFig(f));
    }
    // Only a goes into the selection list with its selected flag set, so b shows what an
    // unselected figure of the same style keeps.
    doc.m_pSelList->AddTail(a);
    a->m_bSelected = 1;

    ColorSchemeChoice seen;
    ColorSchemeServices& s = GetColorSchemeServices();
    // The stub's two names reach the dialog's list, checked below as a size of 2.
    s.loadSchemes = [](const std::string&) { return std::vector<std::string>{"Warm", "Cold"}; };
    // The copy is taken before scheme 1 is chosen, so seen holds the dialog's state as it was
    // offered.
    s.dialog = [&](ColorSchemeChoice& c) {
        seen = c;
        c.scheme = 1;
        return true;
    };
    // The stub recolours only the style, so any new colour on a figure was carried over from the
    // style by the command.
    s.applyScheme = [&](CKavoDoc& d, const std::string&, int scheme) {
        EXPECT_EQ(scheme, 1);
        d.m_figStyles.GetAt(box)->m_props.m_fill.m_crColor1 = RGB(0, 0, 255);
        return true;
    };
    doc.OnApplyColorScheme();
    // With a selection, the dialog opens with the Selection box checked and the Diagram box clear.
    EXPECT_TRUE(seen.hasSelection);
    EXPECT_FALSE(seen.applyToDiagram);
    EXPECT_TRUE(seen.applyToSelection);
    EXPECT_EQ(seen.schemes.size(), 2u);
    EXPECT_EQ(a->m_props.m_fill.m_crColor1, RGB(0, 0, 255));
    EXPECT_EQ(b->m_props.m_fill.m_crColor1, RGB(255, 255, 255));
    EXPECT_TRUE(LastSchemeAppliedToDiagram());  // not changed by a selection-only use
    // One applied scheme gives one redraw.
    EXPECT_EQ(g_styleBarRedraws, 1);

    // A single undo restores both the figure's colour and the style's, so both changes were made
    // in one step.
    doc.UndoLastStep();
    EXPECT_EQ(a->m_props.m_fill.m_crColor1, RGB(255, 255, 255));
    EXPECT_EQ(doc.m_figStyles.GetAt(box)->m_props.m_fill.m_crColor1, RGB(255, 255, 255));
}

TEST(ColorScheme, EmptyDiagramsStartWithBothBoxesClear)
{
    g_styleBarRedraws = 0;
    GetDocFileHooks().rebuildStyleBar = &CountStyleBarRedraw;
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_strTemplate = "/templates/Flow.kvt";
    ColorSchemeChoice seen;
    ColorSchemeServices& s = GetColorSchemeServices();
    // Returning false is taken as Cancel.
    s.dialog = [&](ColorSchemeChoice& c) {
        seen = c;
        return false;  // Cancel: nothing happens
    };
    s.applyScheme = [](CKavoDoc&, const std::string&, int) { return true; };
    doc.OnApplyColorScheme();
    EXPECT_FALSE(seen.applyToDiagram);
    EXPECT_FALSE(seen.applyToSelection);
    EXPECT_FALSE(seen.SelectionEnabled());
    doc.m_strTemplate.clear();
    seen.applyToDiagram = true;
    doc.OnApplyColorScheme();  // no template: no dialog
    // seen still holds the true set above, which shows the dialog stub was never called.
    EXPECT_TRUE(seen.applyToDiagram);
    // Neither the cancelled run nor the skipped run redrew the style bar.
    EXPECT_EQ(g_styleBarRedraws, 0);
}

// A log that cannot take the two style records leaves the diagram as it was
// and no step open to swallow the next edits.
TEST(ColorScheme, RefusedStyleRecordsChangeNothingAndCloseTheStep)
{
    // With 0 the log refuses the first of the two style records, and with 1 the second, so both
    // failure points are covered.
    for (int refuse : {0, 1}) {
        SCOPED_TRACE(refuse);
        CKavoDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_strTemplate = "/templates/Flow.kvt";
        bool applied = false;
        ColorSchemeServices& s = GetColorSchemeServices();
        s.dialog = [](ColorSchemeChoice&) { return true; };
        // applied is set only when the scheme is applied, so it staying false shows the command
        // stopped first.
        s.applyScheme = [&](CKavoDoc&, const std::string&, int) { return applied = true; };
        CRecordingPrompt prompt;
        prompt.QueueAnswer(IDCANCEL);
        doc.SetModifiedFlag(false);
        doc.UndoLogRef().m_nRefuseRecordAfter = refuse;
        doc.OnApplyColorScheme();
        // The refusal is set back to -1 straight after the call, before the log is checked.
        doc.UndoLogRef().m_nRefuseRecordAfter = -1;
        EXPECT_FALSE(applied);
        // The flag cleared above stays clear, so the failed run did not count as an edit.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.UndoLogRef().IsStepOpen());
    }
}

// With nothing selected the Diagram box opens as it was last used, and
// applying to the diagram gives every styled object its style's colours:
// a figure's border, text and fill, a connector's line, end fills and flow
// stamp colours. Objects without a style keep theirs.
TEST(ColorScheme, DiagramBoxFollowsItsLastUseAndRecoloursEveryStyledObject)
{
    // The Diagram box keeps its last use between calls, so it is reset at both ends of the test to
    // keep that state out of other tests.
    ResetColorSchemeState();
    GetDocFileHooks().rebuildStyleBar = nullptr;
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_strTemplate = "/templates/Flow.kvt";
    CFigProps props;
    ASSERT_EQ(doc.m_figStyles.AddFigStyle(&props, "Box", 1, 1, 0, "", "", 256, 172, "", "", nullptr, 0, ""), 1);
    const int box = doc.m_figStyles.GetCount() - 1;
    CConProps conProps;
    ASSERT_TRUE(doc.m_conStyles.AddConStyle(&conProps, "Line", 0, 0, "", "", 0, "", 0, 0, 0, 0));
    const int line = doc.m_conStyles.GetCount() - 1;
    CFigure* styled = NewFig(doc, 0, 0);
    CFigure* plain = NewFig(doc, 500, 0);
    // The stub also recolours style 0, which shows the first style is not skipped.
    CFigure* first = NewFig(doc, 0, 500);  // the new document's label style, index 0
    styled->m_nStyle = box;
    // -1 means no style, so this figure must keep its own colours.
    plain->m_nStyle = -1;
    first->m_nStyle = 0;
    for (CFigure* f : {styled, plain, first}) {
        // Every colour starts at (1, 1, 1), so any change comes from the scheme.
        f->m_props.BorderColor = f->m_props.TextColor = f->m_props.m_fill.m_crColor1 = RGB(1, 1, 1);
        ASSERT_TRUE(doc.AddFigWithId(f));
    }
    CConnector* con = NewCon(doc, styled, plain);
    con->m_nStyle = line;
    CConProps& cp = con->m_props;
    cp.Color = cp.End1FillColor = cp.End2FillColor = cp.FIFillClr = cp.FIBdrClr = RGB(1, 1, 1);
    ASSERT_TRUE(doc.AddConWithId(con));
    const std::string before = Snapshot(doc);

    bool diagramShown = false;
    bool diagramChosen = false;
    ColorSchemeServices& s = GetColorSchemeServices();
    // diagramShown records how the box was offered, and diagramChosen is what the simulated user
    // picks.
    s.dialog = [&](ColorSchemeChoice& c) {
        diagramShown = c.applyToDiagram;
        c.applyToDiagram = diagramChosen;
        return true;
    };
    s.applyScheme = [&](CKavoDoc& d, const std::string&, int) {
        CFigProps& fp = d.m_figStyles.GetAt(box)->m_props;
        fp.BorderColor = RGB(10, 0, 0);
        fp.TextColor = RGB(20, 0, 0);
        fp.m_fill.m_crColor1 = RGB(30, 0, 0);
        d.m_figStyles.GetAt(0)->m_props.BorderColor = RGB(40, 0, 0);
        CConProps& sp = d.m_conStyles.GetAt(line)->m_props;
        sp.Color = RGB(0, 1, 0);
        sp.End1FillColor = RGB(0, 2, 0);
        sp.End2FillColor = RGB(0, 3, 0);
        sp.FIFillClr = RGB(0, 4, 0);
        sp.FIBdrClr = RGB(0, 5, 0);
        return true;
    };
    doc.SetModifiedFlag(false);
    doc.OnApplyColorScheme();   // the box unchecked: only the styles change
    // The document is marked modified even with the box unchecked, because the styles themselves
    // changed.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(diagramShown);
    EXPECT_EQ(styled->m_props.BorderColor, RGB(1, 1, 1));
    EXPECT_EQ(cp.Color, RGB(1, 1, 1));
    diagramChosen = true;
    doc.OnApplyColorScheme();   // opens unchecked as last used, then checked
    EXPECT_FALSE(diagramShown);
    doc.OnApplyColorScheme();
    EXPECT_TRUE(diagramShown);

    // After the checked run, the styled figure carries its style's border, text and fill colours.
    EXPECT_EQ(styled->m_props.BorderColor, RGB(10, 0, 0));
    EXPECT_EQ(styled->m_props.TextColor, RGB(20, 0, 0));
    EXPECT_EQ(styled->m_props.m_fill.m_crColor1, RGB(30, 0, 0));
    EXPECT_EQ(plain->m_props.BorderColor, RGB(1, 1, 1));
    EXPECT_EQ(plain->m_props.m_fill.m_crColor1, RGB(1, 1, 1));
    EXPECT_EQ(first->m_props.BorderColor, RGB(40, 0, 0));
    const COLORREF conWant[] = {RGB(0, 1, 0), RGB(0, 2, 0), RGB(0, 3, 0), RGB(0, 4, 0), RGB(0, 5, 0)};
    const COLORREF conHave[] = {cp.Color, cp.End1FillColor, cp.End2FillColor, cp.FIFillClr, cp.FIBdrClr};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(conHave[i], conWant[i]) << i;
    // Each of the three runs is its own undo step, so three undos return the document to its first
    // snapshot.
    doc.UndoLastStep();
    doc.UndoLastStep();
    doc.UndoLastStep();
    EXPECT_EQ(styled->m_props.BorderColor, RGB(1, 1, 1));
    EXPECT_EQ(cp.FIBdrClr, RGB(1, 1, 1));
    EXPECT_EQ(Snapshot(doc), before);
    // The connector style's colour is back to the value it was created with, so undo covered the
    // styles as well as the objects.
    EXPECT_EQ(doc.m_conStyles.GetAt(line)->m_props.Color, conProps.Color);
    ResetColorSchemeState();
}
