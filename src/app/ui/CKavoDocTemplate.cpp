#include "app/ui/CKavoDocTemplate.h"

#include "app/AppSeams.h"
#include "app/ui/CKavoDocList.h"
#include "core/AppContext.h"
#include "core/AppGlobals.h"
#include "document/CKavoDoc.h"
#include "fileformat/CKavoDocFile.h"
#include "fileformat/DocFileHooks.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CKavoViewPrinting.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CMainFrame.h"
#include "platform/Ansi.h"
#include "platform/NativePath.h"
#include "render/PrintDocument.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
DocumentLoader g_loader = nullptr;
// The template whose windows the save's view placement looks through.
const CKavoDocTemplate* g_placementTemplate = nullptr;

// The document's own view: the active view when it shows the diagram, else
// the one of the diagram's windows that was active last (a diagram saved by
// Save All while another window is in front keeps where its window stands).
CKavoView* DocumentView(const CKavoDoc& doc)
{
    CKavoView* active = GetActiveKavoView();
    if (active && active->GetDocument() == &doc)
        return active;
    const CMainFrame* frame = g_placementTemplate ? g_placementTemplate->Frame() : nullptr;
    if (!frame)
        return nullptr;
    const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (auto* v = qobject_cast<CKavoView*>((*it)->widget()); v && v->GetDocument() == &doc)
            return v;
    return nullptr;
}

// Whether the view is scrolled to the place that shows `logical` at its
// top-left corner.
bool ViewStandsAt(const CKavoView& v, const CPoint& logical)
{
    return v.m_map.DevicePosForAnchor(logical, kAnchorTopLeft) == v.GetDeviceScrollPosition();
}

// The top-left point of the view as a file keeps it. A scroll position read
// back through the zoom mapping lands a unit or so off the point it was
// scrolled to (a device pixel spans several logical units), and a point
// beyond the scroll range is not reached at all: a view still at the zoom
// and the place its diagram's stored view gives keeps that view, so that
// opening and saving a diagram changes nothing in it. A view at page width
// from the page's corner is stored as one at the corner.
CPoint ViewAnchorToSave(const CKavoView& v, const CKavoDoc& doc)
{
    const float pageWidth = v.GetPageWidthPercent();
    if (ViewStandsAt(v, CPoint(0, 0)) && (pageWidth == 0.0f || v.GetZoom() == pageWidth))
        return CPoint(0, 0);
    if (v.GetZoom() == doc.m_fViewScale && ViewStandsAt(v, doc.m_ptViewOrigin))
        return doc.m_ptViewOrigin;
    return v.GetViewAnchorPoint(kAnchorTopLeft);
}

// Hands the close of a watched window to the template's question.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(CKavoDocTemplate& owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        bool mayClose = true;
        if (auto* main = qobject_cast<CMainFrame*>(watched))
            mayClose = main == m_owner.Frame() ? m_owner.MayCloseMainWindow() : true;
        else if (auto* child = qobject_cast<QMdiSubWindow*>(watched))
            if (auto* view = qobject_cast<CKavoView*>(child->widget()))
                mayClose = m_owner.MayCloseView(view);
        if (mayClose)
            return false;
        event->ignore();
        return true;
    }

private:
    CKavoDocTemplate& m_owner;
};
} // namespace

void SetDocumentLoader(DocumentLoader loader)
{
    g_loader = loader;
}

CKavoView* CKavoDocTemplate::AddView(CKavoDoc* doc)
{
    CMainFrame* frame = Frame();
    if (!frame)
        return nullptr;
    auto* view = new CKavoView(doc);
    ++m_viewCounts[doc];
    // After the view's own destructor: it has left the document by then.
    QObject::connect(view, &QObject::destroyed, [this, doc] { OnViewClosed(doc); });
    QMdiSubWindow* child = frame->AddViewFrame(view, PathText(doc->GetTitle()));
    std::erase_if(m_windows, [](const QPointer<QObject>& w) { return w.isNull(); });
    m_windows.emplace_back(child);
    WatchClose(child);
    WatchClose(frame);
    return view;
}

void CKavoDocTemplate::WatchClose(QObject* window)
{
    if (!window)
        return;
    if (!m_closeWatcher)
        m_closeWatcher = std::make_unique<CloseWatcher>(*this);
    // Installing again moves the filter to the front; it is never doubled.
    window->installEventFilter(m_closeWatcher.get());
}

bool CKavoDocTemplate::MayCloseView(CKavoView* view)
{
    CKavoDoc* doc = view->GetDocument();
    if (m_bCloseAsked || !doc || m_viewCounts[doc] > 1)
        return true;
    view->CloseTextEditor();
    return CKavoDocList::Instance().SaveModified(doc);
}

bool CKavoDocTemplate::MayCloseMainWindow()
{
    if (m_bCloseAsked)
        return true;
    if (CKavoView* v = ActiveView())
        v->CloseTextEditor();
    for (const auto& d : m_docs)
        if (!CKavoDocList::Instance().SaveModified(d.get()))
            return false;
    // The windows that close with the main window are not asked again.
    m_bCloseAsked = true;
    return true;
}

CKavoDoc* CKavoDocTemplate::OpenNewDocument(const std::string& templatePath)
{
    auto doc = std::make_unique<CKavoDoc>();
    // A template that cannot be read, or the wizard's Cancel, makes no
    // diagram.
    if (!StartNewDiagram(*doc, templatePath))
        return nullptr;
    static int untitled = 0;
    doc->SetPathName(std::string(), false);
    // The untitled name is the document's: its window and its Save dialog use it.
    doc->SetTitle("Diagram" + std::to_string(++untitled));
    CKavoDoc* raw = doc.get();
    m_docs.push_back(std::move(doc));
    AddView(raw);
    return raw;
}

CKavoDoc* CKavoDocTemplate::FindOpenDoc(const std::string& path) const
{
    for (const auto& d : m_docs)
        if (!d->GetPathName().empty() && SameFilePath(d->GetPathName(), path))
            return d.get();
    return nullptr;
}

bool CKavoDocTemplate::OpenDocumentFile(const std::string& path)
{
    // A second document on the same file would find it held by the first
    // and open read-only; the diagram open already keeps its changes.
    if (CKavoDoc* open = FindOpenDoc(path)) {
        if (CMainFrame* frame = Frame())
            frame->ActivateDocumentWindow(open);
        return true;
    }
    if (!g_loader)
        return false;
    auto doc = std::make_unique<CKavoDoc>();
    if (!g_loader(*doc, path))
        return false;
    doc->SetPathName(path, true);
    CKavoDoc* raw = doc.get();
    m_docs.push_back(std::move(doc));
    AddView(raw);
    return true;
}

void CKavoDocTemplate::OnViewClosed(CKavoDoc* doc)
{
    if (--m_viewCounts[doc] > 0)
        return;
    m_viewCounts.erase(doc);
    // The document is closed as such: its held file is released and its
    // autosave copy deleted.
    doc->OnCloseDocument();
    std::erase_if(m_docs, [doc](const std::unique_ptr<CKavoDoc>& d) { return d.get() == doc; });
}

CKavoDocTemplate::~CKavoDocTemplate()
{
    if (g_placementTemplate == this) {
        g_placementTemplate = nullptr;
        SetPrintingViewHold(nullptr);
        SetPrintingViewPage(nullptr);
    }
    // A window can outlive its place in the main window: a closed one waits
    // for the event loop to delete it, and the main window may stay after
    // the documents. Its view would reach into a freed document when it
    // goes, and report its going to this template: the windows go first,
    // each closing its document as any window's going does.
    for (const QPointer<QObject>& w : std::vector<QPointer<QObject>>(m_windows))
        delete w.data();
    for (const auto& d : m_docs)
        d->OnCloseDocument();
}

CKavoDoc* CKavoDocTemplate::ActiveDoc() const
{
    return Frame() ? Frame()->GetActiveDocument() : nullptr;
}

CKavoView* CKavoDocTemplate::ActiveView() const
{
    return Frame() ? Frame()->GetActiveView() : nullptr;
}

void CKavoDocTemplate::InstallSeams()
{
    // A save keeps where the saved diagram's own view stands.
    g_placementTemplate = this;
    GetDocFileHooks().activeViewPlacement = [](const CKavoDoc& doc, CPoint& anchor, float& zoom,
                                               float& pageWidthZoom) {
        const CKavoView* v = DocumentView(doc);
        if (!v)
            return false;
        anchor = ViewAnchorToSave(*v, doc);
        zoom = v->GetZoom();
        pageWidthZoom = v->GetPageWidthPercent();
        return true;
    };
    // The diagram's own window is the one that prints it.
    SetPrintingViewHold([](CKavoDoc& doc, bool printing) {
        CKavoView* v = DocumentView(doc);
        if (v && printing)
            OnBeginPrinting(*v);
        else if (v)
            OnEndPrinting(*v);
    });
    SetPrintingViewPage([](CKavoDoc& doc, CDC& dc, int page, CSize printSize) {
        CKavoView* v = DocumentView(doc);
        if (v)
            OnPrint(*v, dc, page, printSize);
        return v != nullptr;
    });
    CAppSeams& s = AppSeams();
    s.openDocumentFile = [this](const std::string& path) { return OpenDocumentFile(path); };
    s.findOpenDoc = [this](const std::string& path) { return FindOpenDoc(path); };
    s.newDocument = [this] {
        return OpenNewDocument(g_strNewTemplatePath) != nullptr;
    };
    s.documentCount = [this] { return DocumentCount(); };
    s.allDocuments = [this] {
        std::vector<CKavoDoc*> docs;
        for (const auto& d : m_docs)
            docs.push_back(d.get());
        return docs;
    };
    s.hasActiveDoc = [this] { return ActiveDoc() != nullptr; };
    s.hasActiveView = [this] { return ActiveView() != nullptr; };
    s.activeDocPath = [this] {
        CKavoDoc* d = ActiveDoc();
        return d ? d->GetPathName() : std::string();
    };
    s.dumpActiveDocObjs = [this] {
        if (CKavoDoc* d = ActiveDoc())
            d->DumpObjs();
    };
    s.activeDocModified = [this] {
        CKavoDoc* d = ActiveDoc();
        return d && d->IsModified();
    };
    s.setActiveDocModified = [this](bool modified) {
        if (CKavoDoc* d = ActiveDoc())
            d->SetModifiedFlag(modified);
    };
    s.activeDocCanUndo = [this] {
        CKavoDoc* d = ActiveDoc();
        return d && d->CanUndo();
    };
    s.activeDocHasDefaultView = [this] {
        CKavoDoc* d = ActiveDoc();
        return d && d->m_fViewScale == 100.0f && d->m_ptViewOrigin == CPoint(0, 0);
    };
    // The fit is a zoom like any other: with undoable navigation it is a
    // step the user can undo.
    s.zoomActiveViewToPageWidth = [this] {
        if (CKavoView* v = ActiveView(); v && v->GetDocument())
            v->OnZoomPageWidth();
    };
    s.focusInActiveView = [this] {
        CKavoView* v = ActiveView();
        QWidget* f = QApplication::focusWidget();
        return v && f && (f == v || f->parentWidget() == v || v->isAncestorOf(f));
    };
    s.newWindowOfActiveDoc = [this] {
        CKavoDoc* d = ActiveDoc();
        return d && AddView(d) != nullptr;
    };
    // Closes every window of a diagram, and so the diagram, without asking.
    auto closeWindows = [this](CKavoDoc* d) {
        if (!d || !Frame())
            return;
        m_bCloseAsked = true;
        for (QMdiSubWindow* child : Frame()->MdiArea()->subWindowList())
            if (auto* v = qobject_cast<CKavoView*>(child->widget()); v && v->GetDocument() == d)
                child->close();
        m_bCloseAsked = false;
    };
    // A save into the file of another open, unchanged diagram closes it. Its
    // windows go when the event loop deletes them; the file it holds is let
    // go at once, so that the save can take it.
    GetDocFileHooks().closeOtherDocument = [this, closeWindows](CKavoDoc& doc) {
        closeWindows(&doc);
        for (const auto& d : m_docs)
            if (d.get() == &doc) {
                doc.OnCloseDocument();
                break;
            }
    };
    // File > Close asked about the diagram already.
    s.closeActiveDocWindows = [this, closeWindows] { closeWindows(ActiveDoc()); };
    s.activeChildMaximized = [this] {
        QMdiSubWindow* c = Frame() ? Frame()->MdiArea()->activeSubWindow() : nullptr;
        return c && c->isMaximized();
    };
    s.cascadeWindows = [this] {
        if (Frame())
            Frame()->Commands().Execute(57650);
    };
}
