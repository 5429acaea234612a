/*
 * Holds one program-wide CAppSeams that is built with inert defaults on its first use; owners
 * overwrite single members through AppSeams(), and ResetAppSeams() puts the whole set back to the
 * defaults.
 */
#include "app/AppSeams.h"

namespace {
// Every member gets a callable, so calling a seam before its owner installs one cannot throw
// std::bad_function_call; each default answers "nothing there" with false, null, zero, an empty
// string or list, or no action.
CAppSeams Defaults()
{
    CAppSeams s;
    auto none = [] {};
    s.loadSharedBitmaps = none;
    s.createDocTemplate = none;
    s.releaseSharedDrawingObjects = none;
    s.openDocumentFile = [](const std::string&) { return false; };
    s.findOpenDoc = [](const std::string&) -> CKavoDoc* { return nullptr; };
    s.newDocument = [] { return false; };
    s.documentCount = [] { return 0; };
    s.allDocuments = [] { return std::vector<CKavoDoc*>(); };
    s.hasActiveDoc = [] { return false; };
    s.hasActiveView = [] { return false; };
    s.activeDocPath = [] { return std::string(); };
    s.activeDocModified = [] { return false; };
    s.setActiveDocModified = [](bool) {};
    s.activeDocCanUndo = [] { return false; };
    s.openLinkTarget = [](const std::string&, int, int) { return false; };
    s.setActiveDocTemplateName = [](const std::string&) {};
    s.activeDocHasDefaultView = [] { return false; };
    s.zoomActiveViewToPageWidth = none;
    s.focusInActiveView = [] { return false; };
    s.releaseMouseAtCursor = none;
    s.dumpActiveDocObjs = none;
    s.newWindowOfActiveDoc = [] { return false; };
    s.closeActiveDocWindows = none;
    s.activeChildMaximized = [] { return false; };
    s.cascadeWindows = none;
    s.runTemplateDialog = [](bool) { return TemplateChoice(); };
    return s;
}

CAppSeams& Instance()
{
    // A function-local static is initialised once, on the first call, so the seams exist before
    // any start-up step asks for them.
    static CAppSeams seams = Defaults();
    return seams;
}
} // namespace

CAppSeams& AppSeams()
{
    return Instance();
}

void ResetAppSeams()
{
    // Assigning over the same object keeps earlier references from AppSeams() valid while dropping
    // every installed callable.
    Instance() = Defaults();
}
