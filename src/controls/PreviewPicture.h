#pragma once
// The sample record a dialog shows in its figure preview when the preview is
// a picture (a file's stored preview, a scheme's or a variant's, a picture
// file): the figure defaults, with the picture block the dialog owns. The
// block is freed when another one comes, on Clear and with the record.
#include "platform/GlobalMem.h"
#include "shapes/CFigProps.h"

class CFigPreviewWnd;

class CPreviewPicture {
public:
    // A stored preview is a packed DIB.
    static constexpr int kPackedDib = 1;

    // The pane shows the record without a picture from here on.
    explicit CPreviewPicture(CFigPreviewWnd* pane);
    ~CPreviewPicture();
    CPreviewPicture(const CPreviewPicture&) = delete;
    CPreviewPicture& operator=(const CPreviewPicture&) = delete;

    // Takes the block (null: cleared) and shows it, of the picture kind, at
    // the extent in logical units.
    void Show(HGLOBAL block, int kind, int width, int height);
    void Clear();
    bool IsLoaded() const { return m_props.HasGraphic(); }

private:
    CFigPreviewWnd* m_pPane;
    CFigProps m_props;
};
