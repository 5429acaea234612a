#include "platform/Prompt.h"
#include "platform/ui/CDialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Refuses the first OK, as dialogs with input checks do.
class CPickyDialog : public CDialog {
public:
    int okCalls = 0;
    QPushButton* ok = new QPushButton("OK", this);
    QPushButton* no = new QPushButton("No", this);
    CPickyDialog()
    {
        BindButton(ok, IDOK);
        BindButton(no, IDNO);
    }

protected:
    void OnOK() override
    {
        if (++okCalls > 1)
            CDialog::OnOK();
    }
};
// Asks for the room its content wants, and centres itself as the
// program's dialogs do.
class CCentredDialog : public CDialog {
public:
    CCentredDialog(QWidget* owner, QSize wanted) : CDialog(owner)
    {
        auto* content = new QPushButton("content", this);
        content->setMinimumSize(60, 40);
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        content->resize(wanted);
        auto* column = new QVBoxLayout(this);
        column->addWidget(content);
        m_wanted = wanted;
    }
    QSize sizeHint() const override { return m_wanted; }

protected:
    void OnInitDialog() override { CenterWindow(); }

private:
    QSize m_wanted;
};
} // namespace

// Centred over the window of the widget that owns it (a button here, whose
// own geometry is in its window's coordinates), and wholly on the screen:
// pulled in from the edge and, larger than the screen, cut to it.
TEST(CDialog, CentresOverItsOwnersWindowAndStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QPoint ownerAt;
        QSize wanted;
        bool centred;   // its centre on the owner window's centre
    } cases[] = {
        {"in the middle", screen.center() - QPoint(200, 150), QSize(300, 200), true},
        {"at the bottom right", screen.bottomRight() - QPoint(150, 100), QSize(300, 200), false},
        {"at the top left", screen.topLeft() - QPoint(250, 200), QSize(300, 200), false},
        {"larger than the screen", screen.topLeft() + QPoint(50, 50), screen.size() + QSize(300, 300), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        owner.setGeometry(QRect(c.ownerAt, QSize(400, 300)));
        auto* button = new QPushButton("owner", &owner);
        button->setGeometry(300, 250, 90, 40);
        owner.show();
        CCentredDialog dlg(button, c.wanted);
        QRect shown;
        QTimer::singleShot(0, &dlg, [&] {
            shown = dlg.frameGeometry();
            dlg.reject();
        });
        dlg.DoModal();
        EXPECT_TRUE(screen.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        if (c.centred) {
            EXPECT_LE((shown.center() - owner.frameGeometry().center()).manhattanLength(), 2);
        } else {
            EXPECT_TRUE(owner.frameGeometry().intersects(shown));
        }
    }
}

TEST(CDialog, ButtonsEndWithTheirIdsAndOnOKMayRefuse)
{
    CPickyDialog dlg;
    QTimer::singleShot(0, &dlg, [&] {
        dlg.ok->click(); // refused
        dlg.ok->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.okCalls, 2);

    CPickyDialog other;
    QTimer::singleShot(0, &other, [&] { other.no->click(); });
    EXPECT_EQ(other.DoModal(), IDNO);

    CPickyDialog escaped;
    QTimer::singleShot(0, &escaped, [&] { escaped.reject(); });
    EXPECT_EQ(escaped.DoModal(), IDCANCEL);
}
