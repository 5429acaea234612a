// The zoom box: typed percentages within the view's limits zoom, others are
// refused with the limits named.
#include "common/DiagramFixture.h"
#include "common/TestSupport.h"
#include "controls/CZoomCombo.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "editing/ui/CKavoView.h"

#include <gtest/gtest.h>

namespace {
// Holds the view the combo's finder callback hands out; it is set only while the test's view is
// alive and cleared before that view is destroyed, so the callback never returns a destroyed view.
CKavoView* g_view = nullptr;
// A plain function, so it can be passed to SetViewFinder as a function pointer.
CKavoView* TheView()
{
    return g_view;
}
} // namespace

TEST(ZoomComboTest, TypedZoomWithinTheLimitsZoomsElseTheMessage)
{
    SetScreenPixelHeightForTest(768);
    DiagramFixture fx;
    CKavoView view(&fx.doc);
    view.resize(800, 600);
    view.show();
    view.OnInitialUpdate();
    g_view = &view;
    CZoomCombo combo;
    combo.SetViewFinder(&TheView);
    CRecordingPrompt prompt;
    // The limits come from the view rather than fixed numbers, so the cases below follow whatever
    // range the view allows.
    const int lo = int(view.GetMinZoom()), hi = int(view.GetMaxZoom());
    struct Case {
        QString text;
        bool zooms;
    } cases[] = {{"150", true}, {"75%", true}, {QString::number(hi), true}, {QString::number(lo), true},
                 {"0", false}, {"abc", false}, {QString::number(hi + 1), false},
                 {QString::number(lo - 1), lo > 1 ? false : true}};
    for (const Case& c : cases) {
        // Cleared for each case, so the check below sees only the message from this text.
        prompt.shown.clear();
        EXPECT_EQ(combo.ApplyTypedZoom(c.text), c.zooms) << c.text.toStdString();
        // A message is shown exactly when the text is refused.
        EXPECT_EQ(prompt.shown.empty(), c.zooms) << c.text.toStdString();
    }
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text,
              "Enter a valid zoom percent between " + std::to_string(lo) + " and " + std::to_string(hi));
    // A typed plain number is shown back with a percent sign.
    combo.ApplyTypedZoom("150");
    EXPECT_EQ(combo.currentText(), "150%");
    g_view = nullptr;
    SetScreenPixelHeightForTest(0);
}
