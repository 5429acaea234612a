#pragma once
// The program started with the sample diagram in a main window smaller than
// the screen, standing at the screen's middle, at its top-left corner or
// running off its bottom-right corner; and the windows that open from it,
// looked at as they come up.
#include "common/DocText.h"
#include "common/MenuClicks.h"
#include "common/OpenedDiagramWindow.h"
#include "core/Settings.h"
#include "controls/CEndSymbolButton.h"
#include "controls/CStyleButtons.h"
#include "controls/PaletteLayout.h"
#include "dialogs/sheets/CConTabEnds.h"
#include "dialogs/sheets/CConTabSheet.h"
#include "dialogs/sheets/CFTabSheet.h"
#include "dialogs/symbols/SymbolGalleryDlg.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <string>

enum class Corner { Middle, TopLeft, BottomRight };

inline const char* CornerName(Corner c)
{
    return c == Corner::Middle ? "Middle" : c == Corner::TopLeft ? "TopLeft" : "BottomRight";
}

inline std::string RectText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Runs `look` on the first window `is` picks, on the event loop's next turn
// after it came up: by then whatever places it has placed it. `spot` is
// where it stood as it began to show (for a dialog, where Qt put it).
class WhenUp : public QObject {
public:
    using Pick = std::function<bool(QObject*)>;
    using Look = std::function<void(QWidget& window, const QRect& spot)>;

    WhenUp(Pick is, Look look) : m_is(std::move(is)), m_look(std::move(look)) { qApp->installEventFilter(this); }
    ~WhenUp() override { qApp->removeEventFilter(this); }
    bool Looked() const { return m_looked; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_seen || e->type() != QEvent::Show || !o->isWidgetType() || !m_is(o))
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow())
            return false;
        m_seen = true;
        const QRect spot = w->frameGeometry();
        QTimer::singleShot(0, this, [this, p = QPointer<QWidget>(w), spot] {
            if (!p)
                return;
            m_look(*p, spot);
            m_looked = true;
        });
        return false;
    }

private:
    Pick m_is;
    Look m_look;
    bool m_seen = false, m_looked = false;
};

template <class T>
WhenUp::Pick Is()
{
    return [](QObject* o) { return dynamic_cast<T*>(o) != nullptr; };
}

inline QRect GlobalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

inline QAbstractButton* ButtonReading(QWidget& in, const QString& text)
{
    for (QAbstractButton* b : in.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == text)
            return b;
    return nullptr;
}

inline void ClickTab(QTabWidget* tabs, const QString& text)
{
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == text) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

// Clicks the palette's cell or entry, as the user does.
inline void ClickEntry(CPaletteMenuBase* palette, UINT id)
{
    const QPoint at = palette->ItemRect(id).center();
    QTest::mouseMove(palette, at);
    QTest::mouseClick(palette, Qt::LeftButton, {}, at);
}

// Ends a dialog with its Cancel button.
inline void ClickCancel(QWidget& dialog)
{
    auto* cancel = qobject_cast<QAbstractButton*>(GetDlgItem(&dialog, IDCANCEL));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

class PlacedMainWindow : public OpenedDiagramWindow, public testing::WithParamInterface<Corner> {
protected:
    static constexpr QSize kMainSize{560, 420};

    void SetUp() override
    {
        m_remindStyles = RemindStyles;
        // The main window's place as the last run left it.
        const QRect remembered = MainRect();
        ResetAppProfile();
        ResetSettings();
        const std::string key = "Software\\Morlaven Software\\KAVO Diagrammer\\Placement";
        RegistrySetValue(HKEY_CURRENT_USER, key, "Left", std::to_string(remembered.left()));
        RegistrySetValue(HKEY_CURRENT_USER, key, "Top", std::to_string(remembered.top()));
        RegistrySetValue(HKEY_CURRENT_USER, key, "Right", std::to_string(remembered.right() + 1));
        RegistrySetValue(HKEY_CURRENT_USER, key, "Bottom", std::to_string(remembered.bottom() + 1));
        BeforeStart();
        OpenedDiagramWindow::SetUp();
        if (HasFatalFailure())
            return;
        m_restored = Main()->geometry();
        // The symbol libraries and templates the program ships.
        for (const char* folder : {"Symbols", "Template", "Template/Variants"}) {
            const QDir shipped(QStringLiteral(KAVO_RESOURCE_DIR "/") + folder);
            QDir(m_programDir.path()).mkpath(folder);
            for (const QString& name : shipped.entryList(QDir::Files))
                QFile::copy(shipped.filePath(name), m_programDir.path() + "/" + folder + "/" + name);
        }
        ResetSymbolGalleries(true);
        RemindStyles = 0;   // the styles sheet opens without its hint first
        // The sample diagram, opened as File Open opens it.
        ASSERT_TRUE(OpenSampleCopy(m_folder.filePath("d.kvd")));
        m_view = m_docs->ActiveView();
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        for (CDiagObj* o : *m_doc->m_pObjList) {
            if (o->GetType() == kObjFigure && !static_cast<CFigure*>(o)->m_bLabel && m_ids[1] < 0)
                m_ids[m_ids[0] < 0 ? 0 : 1] = o->m_nId;
            if (o->GetType() == kObjConnector && m_ids[2] < 0)
                m_ids[2] = o->m_nId;
        }
        ASSERT_TRUE(Box(0) && Box(1) && Line());
        PlaceMain();
    }
    void TearDown() override
    {
        RemindStyles = m_remindStyles;
        ResetSymbolGalleries(true);
        OpenedDiagramWindow::TearDown();
    }

    // What a test sets up before the program starts.
    virtual void BeforeStart() {}
    CMainFrame* Main() const { return m_app->MainFrame(); }
    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The main window's rectangle for the test's corner: running off the
    // bottom-right by a quarter of its size, yet with the screen's middle
    // over it, so that a dialog centred on it can stay on the screen.
    static QRect MainRect()
    {
        const QRect s = Screen();
        switch (GetParam()) {
        case Corner::Middle:
            return QRect(s.center() - QPoint(kMainSize.width() / 2, kMainSize.height() / 2), kMainSize);
        case Corner::TopLeft:
            return QRect(s.topLeft(), kMainSize);
        case Corner::BottomRight:
            break;
        }
        return QRect(s.bottomRight() + QPoint(1, 1) - QPoint(kMainSize.width() * 3 / 4, kMainSize.height() * 3 / 4),
                     kMainSize);
    }
    void PlaceMain()
    {
        Main()->setGeometry(MainRect());
        QApplication::processEvents();
    }
    // Two figures of the diagram and a line.
    CFigure* Box(int i) const { return static_cast<CFigure*>(m_doc->m_pObjList->FindById(m_ids[i], kObjFigure)); }
    CConnector* Line() const
    {
        return static_cast<CConnector*>(m_doc->m_pObjList->FindById(m_ids[2], kObjConnector));
    }
    void SelectOnly(CDiagObj* obj)
    {
        m_doc->ClearSelection();
        m_doc->Select(obj);
        Main()->OnIdleUpdateCmdUI();
    }
    void Menu(const char* top, const char* item) { ClickMenuItem(Main(), top, QString::fromLatin1(item)); }
    // The figure on the screen, as the view shows it.
    QRect OnScreen(const CRect& logical) const
    {
        const CRect client = m_view->LogicalRectToClient(logical);
        return QRect(m_view->viewport()->mapToGlobal(QPoint(client.left, client.top)),
                     QSize(client.Width(), client.Height()));
    }

    // A sheet opened from the menu; `act` runs on it, then its Cancel.
    template <class Sheet>
    void FromSheet(const char* top, const char* item, std::function<void(Sheet&)> act)
    {
        WhenUp sheet(Is<Sheet>(), [act](QWidget& w, const QRect&) {
            act(static_cast<Sheet&>(w));
            if (w.isVisible())
                ClickCancel(w);
        });
        Menu(top, item);
        EXPECT_TRUE(sheet.Looked()) << item;
    }
    // Drops the button's palette (through its first category where it has
    // categories); the palette, and what it opened beside.
    CPaletteMenuBase* DropPalette(CDropPaletteButton* button, QRect& beside)
    {
        beside = GlobalRect(button);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        if (auto* picker = qobject_cast<CCategoryDropButton*>(button); picker && picker->TopMenu()) {
            QMenu* menu = picker->TopMenu();
            QAction* first = menu->actions().value(0);
            if (!menu->isVisible() || !first)
                return nullptr;
            const QRect item = menu->actionGeometry(first);
            beside = QRect(menu->mapToGlobal(item.topLeft()), item.size());
            QTest::mouseMove(menu, item.center());
            QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
            return picker->CategoryPopup(0);
        }
        return button->Popup();
    }
    // Figures > Styles... > "Symbol from Gallery...".
    void OpenFigureSymbolGallery()
    {
        FromSheet<CFSTabSheet>("F&igures", "&Styles...", [](CFSTabSheet& sheet) {
            QAbstractButton* gallery = ButtonReading(sheet, "Sy&mbol from\nGallery...");
            ASSERT_NE(gallery, nullptr);
            QTest::mouseClick(gallery, Qt::LeftButton);
        });
    }
    // Connectors > Properties... on the line > Ends > the first end's
    // symbol drop-down > "...".
    void OpenEndSymbolGallery()
    {
        SelectOnly(Line());
        FromSheet<CCPTabSheet>("&Connectors", "&Properties...", [this](CCPTabSheet& sheet) {
            ClickTab(sheet.GetTabControl(), "Ends");
            auto* end = qobject_cast<CEndSymbolButton*>(GetDlgItem(sheet.GetActivePage(), CCTabEnds::kEnd1));
            ASSERT_NE(end, nullptr);
            QRect beside;
            CPaletteMenuBase* palette = DropPalette(end, beside);
            ASSERT_TRUE(palette && palette->isVisible());
            ClickEntry(palette, kMoreId);
        });
    }

    int m_remindStyles = 0;
    QRect m_restored;
    std::array<int32_t, 3> m_ids{-1, -1, -1};
};
