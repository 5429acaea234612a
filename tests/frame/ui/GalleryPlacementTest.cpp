// The symbol galleries as the user reaches them, with the main window at the
// screen's top-left corner and running off its bottom-right corner: each
// gallery opens wholly on the screen and over the main window, and Cancel
// leaves the diagram as it was.
#include "PlacedMainWindow.h"
#include "controls/ui/CommandRecorder.h"

#include <string>

namespace {

using GalleryPlacementTest = PlacedMainWindow;

TEST_P(GalleryPlacementTest, TheGalleryOpensOnTheScreenOverTheMainWindow)
{
    const struct {
        const char* name;
        WhenUp::Pick is;
        std::function<void()> open;
    } cases[] = {
        {"EndSymbolGallery", Is<CEndSymbolGalleryDlg>(), [this] { OpenEndSymbolGallery(); }},
        {"FigureSymbolGallery", Is<CFigureSymbolGalleryDlg>(), [this] { OpenFigureSymbolGallery(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = DocText(*m_doc);
        QRect frame;
        WhenUp gallery(c.is, [&](QWidget& w, const QRect&) {
            frame = w.frameGeometry();
            SaveShot(&w, (std::string(c.name) + "_" + CornerName(GetParam())).c_str());
            ClickCancel(w);
        });
        c.open();
        ASSERT_TRUE(gallery.Looked());
        EXPECT_TRUE(Screen().contains(frame)) << RectText(frame) << " off the screen " << RectText(Screen());
        // Over the main window, not beside it: it stands centred over the
        // sheet it came from, which may stand at the main window's side.
        EXPECT_TRUE(Main()->frameGeometry().intersects(frame))
            << RectText(frame) << " not over the main window " << RectText(Main()->frameGeometry());
        EXPECT_TRUE(DocText(*m_doc) == saved) << "Cancel changed the diagram";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowAt, GalleryPlacementTest, testing::Values(Corner::TopLeft, Corner::BottomRight),
                         [](const testing::TestParamInfo<Corner>& info) { return CornerName(info.param); });

} // namespace
