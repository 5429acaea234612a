/*
 * Keeps the preview pane showing the record and the picture block it owns. Show replaces the block
 * by way of Clear, and Clear detaches the block from the pane before freeing it.
 */
#include "controls/PreviewPicture.h"

#include "controls/CFigPreviewWnd.h"

CPreviewPicture::CPreviewPicture(CFigPreviewWnd* pane) : m_pPane(pane)
{
    m_pPane->SetFig(m_props);
}

CPreviewPicture::~CPreviewPicture()
{
    if (m_props.Graphic)
        GlobalFree(m_props.Graphic);
}

void CPreviewPicture::Clear()
{
    HGLOBAL block = m_props.Graphic;
    m_props.Graphic = nullptr;
    m_props.m_nGraphicType = 0;
    m_pPane->SetFig(m_props);   // the pane lets go of the picture before it is freed
    if (block)
        GlobalFree(block);
}

void CPreviewPicture::Show(HGLOBAL block, int kind, int width, int height)
{
    // Any earlier block is freed first, so a null block leaves the pane with no picture.
    Clear();
    if (!block)
        return;
    m_props.Graphic = block;
    m_props.m_nGraphicType = kind;
    m_pPane->SetExtent(width, height);
    m_pPane->SetFig(m_props);
}
