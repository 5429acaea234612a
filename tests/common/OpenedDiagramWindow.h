#pragma once
// The program's main window with a diagram built in a fixture, written to a
// file and opened as File Open opens it, and mouse events sent to its view
// at logical points.
#include "common/DiagramFixture.h"
#include "common/StartedMainWindow.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/NativePath.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

class OpenedDiagramWindow : public StartedMainWindow {
protected:
    void Open()
    {
        const std::string path = NativePath(m_folder.filePath("d.kvd"));
        ASSERT_TRUE(fx.doc.OnSaveDocument(path));
        fx.doc.OnCloseDocument();
        ASSERT_TRUE(m_app->OpenDocumentByCommand(path));
        m_view = m_docs->ActiveView();
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        m_view->setFocus();
        m_view->FlushPaint();
    }
    QPoint At(const CPoint& logical) const
    {
        const CPoint c = m_view->LogicalPtToClient(logical);
        return QPoint(c.x, c.y);
    }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* vp = m_view->viewport();
        QMouseEvent e(type, QPointF(at), QPointF(vp->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }

    DiagramFixture fx;
    QTemporaryDir m_folder;
    CKavoView* m_view = nullptr;
    CKavoDoc* m_doc = nullptr;
};
