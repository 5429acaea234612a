// The export save dialog keeps the typed name's extension in step with the
// chosen file type.
#include "fileformat/ui/CExportFileDialog.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ExportFileDialog, ExtensionFollowsTheFileType)
{
    // The cases show how the replacement works: it swaps the last extension for the chosen type's
    // ("my.chart.gif" becomes "my.chart.EMF"), keeps one that matches apart from case ("chart.png"
    // stays), adds one where there is none, treats a dot in a directory name as no extension
    // ("dir.x/chart" gets ".BMP"), and leaves an empty name empty.
    const struct {
        const char* name;
        const char* ext;
        const char* result;
    } cases[] = {{"chart.gif", "PNG", "chart.PNG"}, {"chart", "PNG", "chart.PNG"},
                 {"chart.png", "PNG", "chart.png"}, {"my.chart.gif", "EMF", "my.chart.EMF"},
                 {"dir.x/chart", "BMP", "dir.x/chart.BMP"}, {"", "PNG", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CExportFileDialog::ReplaceExtension(c.name, c.ext), c.result) << c.name;

    QTemporaryDir dir;
    CExportFileDialog dlg(nullptr, "Export Graphic", dir.path(),
                          "GIF - Graphics Interchange Format Bitmap|*.GIF|PNG - Portable Network Graphic|*.PNG||",
                          {"GIF", "PNG"});
    // The pipe-separated filter string becomes Qt name filters, each listing a lowercase and an
    // uppercase pattern.
    EXPECT_EQ(dlg.nameFilters().value(1), "PNG - Portable Network Graphic (*.png *.PNG)");
    auto* box = dlg.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(box, nullptr);
    box->setText("picture.gif");
    // Emitting the signal stands for the user picking PNG, so the typed "picture.gif" is
    // rewritten.
    emit dlg.filterSelected(dlg.nameFilters().value(1));
    EXPECT_EQ(dlg.TypedName(), "picture.PNG");
    box->clear();
    emit dlg.filterSelected(dlg.nameFilters().value(0));
    EXPECT_EQ(dlg.TypedName(), "");
}
