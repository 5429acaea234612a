// Apply Color Scheme: the schemes listed with the chosen one current, the
// boxes as the command set them, "&Selection" only with a selection and
// "&Diagram" clear, and the answer given back on OK.
#include "core/HelpRequest.h"
#include "dialogs/CColorSchemeDlg.h"
#include "common/PreviewPane.h"
#include "platform/PackedDib.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ColorSchemeDlg, BoxesFollowTheSelectionRuleAndOkGivesTheChoice)
{
    ColorSchemeChoice choice;
    choice.schemes = {"Warm", "Cold", "Grey"};
    choice.scheme = 1;
    choice.hasSelection = true;
    choice.applyToDiagram = false;
    choice.applyToSelection = true;
    CColorSchemeDlg dlg(choice);
    bool checked = false;
    QTimer::singleShot(0, &dlg, [&] {
        auto* list = qobject_cast<QListWidget*>(GetDlgItem(&dlg, CColorSchemeDlg::kSchemeListId));
        auto* diagram = qobject_cast<QCheckBox*>(GetDlgItem(&dlg, CColorSchemeDlg::kDiagramBoxId));
        auto* selection = qobject_cast<QCheckBox*>(GetDlgItem(&dlg, CColorSchemeDlg::kSelectionBoxId));
        ASSERT_TRUE(list && diagram && selection);
        EXPECT_EQ(dlg.windowTitle(), "Apply Color Scheme");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(selection->isEnabled());
        EXPECT_TRUE(selection->isChecked());
        diagram->setChecked(true);
        EXPECT_FALSE(selection->isEnabled());
        list->setCurrentRow(2);
        checked = true;
        qobject_cast<QPushButton*>(GetDlgItem(&dlg, IDOK))->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(choice.scheme, 2);
    EXPECT_TRUE(choice.applyToDiagram);
    // The greyed box gives back the tick it still shows.
    EXPECT_TRUE(choice.applyToSelection);

    // Without a selection the box stays off whatever "&Diagram" says.
    ColorSchemeChoice none;
    none.schemes = {"Warm"};
    none.applyToDiagram = false;
    none.applyToSelection = false;
    CColorSchemeDlg empty(none);
    QTimer::singleShot(0, &empty, [&] {
        EXPECT_FALSE(GetDlgItem(&empty, CColorSchemeDlg::kSelectionBoxId)->isEnabled());
        empty.reject();
    });
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

// The preview follows the list: the picture stored with the scheme under the
// selection, in a 112 x 124 extent, cleared for a scheme without one; the
// caption's help button asks for topic 322.
TEST(ColorSchemeDlg, PreviewFollowsTheListAndHelpAsksForItsTopic)
{
    std::vector<std::pair<std::string, int>> asked;
    GetColorSchemeServices().loadPreview = [&](const std::string& path, int scheme) -> HGLOBAL {
        asked.emplace_back(path, scheme);
        if (scheme != 1)
            return nullptr;
        QImage red(124, 112, QImage::Format_RGB32);
        red.fill(Qt::red);
        const std::vector<BYTE> dib = ImageToDib(red, 24, false);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, dib.size());
        CGlobalLock lock(h);
        std::copy(dib.begin(), dib.end(), lock.data());
        return h;
    };
    std::vector<uint32_t> topics;
    SetHelpHandler([&](uint32_t context) { topics.push_back(context); });

    ColorSchemeChoice choice;
    choice.templatePath = "/templates/Flow.kvt";
    choice.schemes = {"Warm", "Cold", "Grey"};
    choice.scheme = 0;
    CColorSchemeDlg dlg(choice);
    QTimer::singleShot(0, &dlg, [&] {
        auto* list = qobject_cast<QListWidget*>(GetDlgItem(&dlg, CColorSchemeDlg::kSchemeListId));
        auto* pane = qobject_cast<CFigPreviewWnd*>(GetDlgItem(&dlg, CColorSchemeDlg::kPreviewId));
        ASSERT_TRUE(list && pane);
        EXPECT_EQ(dlg.PreviewScheme(), 0);
        EXPECT_FALSE(ShowsPicture(pane));
        list->setCurrentRow(1);
        EXPECT_EQ(dlg.PreviewScheme(), 1);
        EXPECT_TRUE(ShowsPicture(pane));
        EXPECT_EQ(pane->GetExtentWidth(), 112);
        EXPECT_EQ(pane->GetExtentHeight(), 124);
        // The 124 x 112 picture fills the 112 x 124 extent, red to its corners.
        const QImage shown = pane->grab().toImage();
        const CRect draw = pane->GetDrawingRect();   // in the client, a pixel in from the window's border
        EXPECT_EQ(shown.pixelColor(draw.left + 3, draw.top + 3), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(draw.right - 2, draw.bottom - 2), QColor(Qt::red));
        list->setCurrentRow(2);
        EXPECT_FALSE(ShowsPicture(pane));
        QEvent help(QEvent::EnterWhatsThisMode);
        QCoreApplication::sendEvent(&dlg, &help);
        dlg.reject();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::vector<std::pair<std::string, int>> expected = {
        {"/templates/Flow.kvt", 0}, {"/templates/Flow.kvt", 1}, {"/templates/Flow.kvt", 2}};
    EXPECT_EQ(asked, expected);  // each scheme loaded once, when it comes up
    EXPECT_EQ(topics, std::vector<uint32_t>{322});
}
