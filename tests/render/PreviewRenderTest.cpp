// The preview written into diagram files: the whole drawing in 124 x 112 on
// white, none for an empty diagram.
#include "document/CKavoDoc.h"
#include "platform/PackedDib.h"
#include "render/DocDrawObjects.h"
#include "render/ImageTestSupport.h"
#include "render/PreviewRender.h"

#include <gtest/gtest.h>

TEST(PreviewRender, DrawingFitsTheSmallPictureOnWhite)
{
    InstallExportDrawer();
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Checked before any figure is added, so the document's figure list is still empty here.
    EXPECT_EQ(RenderDocPreview(doc), nullptr);
    for (int i = 0; i < 2; ++i) {
        auto* fig = new CFigure(&doc);
        // Two 400 x 300 figures with a 200 gap span 0..1000 across and 0..300 down, so fitting
        // them into the preview must shrink the drawing.
        fig->m_rect = CRect(i * 600, 0, i * 600 + 400, 300);
        fig->m_props = doc.m_figStyles.GetAt(0)->m_props;
        fig->m_nStyle = 0;
        // Bold-marked wide letters give the figure plenty of dark pixels to count.
        fig->m_strText = "\\b WWWW MMMM\\b0 ";
        fig->m_nId = doc.m_nNextId++;
        ASSERT_TRUE(doc.AddFig(fig));
    }
    HGLOBAL h = RenderDocPreview(doc);
    ASSERT_NE(h, nullptr);
    const QImage image = TakeDibImage(h);
    ASSERT_EQ(image.size(), QSize(124, 112));
    // Set this environment variable to a path to save the preview for inspection.
    if (qEnvironmentVariableIsSet("KAVO_SAVE_PREVIEW"))
        image.save(qEnvironmentVariable("KAVO_SAVE_PREVIEW"));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            coloured += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    // Over 20 non-white pixels shows the figures themselves were drawn, not just the background.
    EXPECT_GT(coloured, 20);
}
