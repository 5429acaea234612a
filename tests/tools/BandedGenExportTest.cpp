// The benchmark's diagram (boxes, arrows, routes through junctions) drawn in
// bands on several threads equals it drawn as one band, anti-aliased or not.
#include "document/CKavoDoc.h"
#include "kvdtool/KvdTool.h"
#include "platform/GdiObjects.h"
#include "render/BandedRender.h"
#include "render/DiagramExport.h"
#include "render/DocDrawObjects.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BandedGenExport, BandsEqualTheDiagramDrawnWhole)
{
    InstallExportDrawer();
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(GenerateDiagram(doc, 30));
    for (int factor : {4, 1}) {
        SCOPED_TRACE(factor);
        BandedRequest r;
        r.rect = GetExportRect(doc, kExportAll, nullptr, false);
        r.width = r.rect.Width() * 96 / 256 / 2;  // 50%
        r.height = r.rect.Height() * 96 / 256 / 2;
        r.factor = factor;
        r.smoothing = factor > 1;
        r.bandRows = 3;
        r.threads = 4;
        const QImage banded = RenderBandedImage(doc, r);
        BandedRequest one = r;  // the whole picture as one band
        one.bandRows = r.height;
        one.threads = 1;
        const QImage whole = RenderBandedImage(doc, one);
        ASSERT_FALSE(whole.isNull());
        ASSERT_EQ(banded.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y)
            ASSERT_EQ(std::memcmp(banded.constScanLine(y), whole.constScanLine(y), size_t(whole.width()) * 4), 0)
                << "row " << y;
    }
}
