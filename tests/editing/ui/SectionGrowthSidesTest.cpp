// Text typed into a section of a special shape in the main window grows the
// figure from the sides that the section's kind names: a name row grows
// upward about its centre, an arrow's text toward its top-right corner, a
// section with no rule of its own from the top-left corner. Undo takes the
// diagram back to its saved text.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/OpenedDiagramWindow.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "keyword/KeywordStreams.h"
#include "platform/NativePath.h"
#include "shapes/SymbolFiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The named symbol of a shipped symbol file, as the galleries read it.
CFigSymbol ShippedSymbol(const char* file, const std::string& name)
{
    struct Take : SymbolFileSink {
        std::string wanted;
        CFigSymbol found;
        void TakeFigureSymbol(const CFigSymbol& s) override
        {
            if (s.m_strName == wanted)
                found = s;
        }
    } take;
    take.wanted = name;
    QFile f(QString(KAVO_RESOURCE_DIR "/Symbols/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    CMemoryKeywordSource src(std::string_view(bytes.constData(), size_t(bytes.size())), true);
    EXPECT_EQ(ReadSymbolFile(src, false, take, nullptr), SymbolFileReadResult::Ok);
    EXPECT_EQ(take.found.m_strName, name);
    return take.found;
}

class SectionGrowthSides : public OpenedDiagramWindow {
protected:
    void TearDown() override
    {
        const char* dir = std::getenv("KAVO_SHOTS");
        if (m_view && dir)
            m_view->viewport()->grab().save(QString(dir) + "/" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        DoubleClickEditsText = 0;
        OpenedDiagramWindow::TearDown();
    }
    // A figure of the shipped symbol, well inside the page.
    void AddShape(const char* file, const std::string& symbol, const CRect& r, const std::string& text)
    {
        CFigSymbol sym = ShippedSymbol(file, symbol);
        CFigProps props;
        props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&sym);
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(255, 255, 220);
        fx.doc.AddFigWithId(
            new CFigure(r.left, r.top, r.Height(), r.Width(), props, -1, 0, text, "", CFigure::CreateArgs(), &fx.doc));
    }
    CFigure* Starting(const std::string& text) const
    {
        CFigure* found = nullptr;
        m_doc->ForEachFigure([&](CFigure* f) {
            if (f->m_strText.rfind(text, 0) == 0)
                found = f;
        });
        return found;
    }
    void DoubleClick(const QPoint& p)
    {
        Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_view;
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &e);
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            KeyToFocus(Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
    // The symbol copies the grown figure stood on stay in the library,
    // unused after the undo, until the next purge.
    std::string Purged()
    {
        m_doc->m_figSymbols.PurgeUnused(*m_doc);
        return DocText(*m_doc);
    }
};

} // namespace

// Each section takes a long line and more lines than it has room for, so
// the figure grows both wider and taller; the sides that stay tell from
// which handle it grew.
TEST_F(SectionGrowthSides, AFigureGrowsFromTheSidesItsSectionNames)
{
    AddShape("Boxes and Compartments.kvf", "box r3", CRect(800, 500, 1000, 728), "Order\\sect id\\sect total()");
    AddShape("Arrows.kvf", "arrow right", CRect(1250, 500, 1450, 692), "Ship");
    AddShape("Boxes and Compartments.kvf", "box c2", CRect(300, 500, 500, 700), "Left\\sect right");
    AddShape("Boxes and Compartments.kvf", "box r3", CRect(550, 0, 750, 228), "Top\\sect id\\sect total()");
    Open();
    DoubleClickEditsText = 1;
    const std::string saved = Purged();
    enum Kept { Left = 1, Right = 2, Top = 4, Bottom = 8, CentreX = 16 };
    const struct {
        const char* what;
        const char* figure;
        int section;
        int kept;
    } cases[] = {
        {"rows, the name: up, about the centre", "Order", 0, Bottom | CentreX},
        {"columns, the left one: no rule, right and down", "Left", 0, Left | Top},
        {"arrow: up and right", "Ship", 0, Left | Bottom},
        {"rows at the diagram's top: the name cannot grow up, so down", "Top", 0, Top | CentreX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFigure* fig = Starting(c.figure);
        ASSERT_NE(fig, nullptr);
        const CRect before = fig->m_rect;
        CRect area;
        ASSERT_TRUE(fig->GetTextAreaRect(c.section, area));
        DoubleClick(At(area.CenterPoint()));
        // The editor takes the focus as the event loop runs.
        QApplication::processEvents();
        ASSERT_NE(m_view->TextEditor(), nullptr);
        ASSERT_EQ(m_view->TextEditor()->Section(), c.section);
        Type("WithAVeryLongTail");
        for (int line = 0; line < 10; ++line) {
            KeyToFocus(Qt::Key_Return);
            Type("more");
        }
        KeyToFocus(Qt::Key_Escape);
        ASSERT_EQ(m_view->TextEditor(), nullptr);
        const CRect after = fig->m_rect;
        EXPECT_GT(after.Width(), before.Width());
        EXPECT_GT(after.Height(), before.Height());
        EXPECT_EQ(after.left == before.left, (c.kept & Left) != 0);
        EXPECT_EQ(after.right == before.right, (c.kept & Right) != 0);
        EXPECT_EQ(after.top == before.top, (c.kept & Top) != 0);
        EXPECT_EQ(after.bottom == before.bottom, (c.kept & Bottom) != 0);
        if (c.kept & CentreX) {
            EXPECT_NEAR(after.CenterPoint().x, before.CenterPoint().x, 1);
        }
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        KeyToFocus(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(fig->m_rect, before);
        EXPECT_TRUE(Purged() == saved);
    }
}
