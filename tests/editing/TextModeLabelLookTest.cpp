// In text mode the property bar's format commands change the current label
// style, which then stands for no named style: the labels typed next take
// the changed look and follow no style.
#include "common/DiagramFixture.h"

#include "core/UIMode.h"
#include "editing/TextFormatCommands.h"

#include <gtest/gtest.h>

TEST(TextModeLabelLook, FormatChangesLeaveAnAnonymousUnboundLabelStyle)
{
    const struct {
        const char* what;
        void (*apply)(CKavoDoc&);
    } rows[] = {
        {"alignment", [](CKavoDoc& doc) { ASSERT_TRUE(ApplyTextAlignment(doc, 4, 0x07)); }},
        {"bold", [](CKavoDoc& doc) {
             FontChoice bold;
             bold.bold = 1;
             ApplyCharFormat(doc, bold);
         }},
    };
    for (const auto& r : rows) {
        DiagramFixture fx;
        CKavoDoc& doc = fx.doc;
        CFigProps props;
        props.TextFormat = 0x22;
        ASSERT_EQ(doc.m_figStyles.AddFigStyle(&props, "Note", 0, 1, 1, "", "", 100, 50, "", "", nullptr, 0, ""), 1);
        const int note = doc.m_figStyles.FindByName("Note");
        doc.SetCurLblStyle(note);
        ASSERT_EQ(doc.m_nCurLblStyle, note) << r.what;
        ASSERT_EQ(doc.m_curLblStyle.m_props.BindToStyle, 1) << r.what;
        g_nUIMode = 3;
        r.apply(doc);
        g_nUIMode = 0;
        EXPECT_EQ(doc.m_nCurLblStyle, -1) << r.what;
        EXPECT_EQ(doc.m_curLblStyle.m_strName, "") << r.what;
        EXPECT_NE(doc.m_curLblStyle.m_props == props, 1) << r.what << ": the change is kept";
        EXPECT_EQ(doc.m_curLblStyle.m_props.BindToStyle, 0) << r.what;
    }
}
