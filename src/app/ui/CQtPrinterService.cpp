/*
 * Answers the application's Windows-style printer queries (device mode, DeviceCapabilities, device
 * caps, default printer and paper) from Qt's printer information. Every device query first checks
 * IsDesktopPrinter and returns false or -1 for any other device. Paper lists come from PapersOf
 * and are reported in tenths of a millimetre, with the shorter side as the width. GetDeviceCaps
 * configures a temporary QPrinter from the handles and keeps each result in m_caps, keyed on the
 * settings that change the page.
 */
#include "app/ui/CQtPrinterService.h"

#include "app/ui/PrinterHandlesQt.h"
#include "document/PaperSizes.h"
#include "platform/Ansi.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
struct Paper {
    QPageSize size;
    std::string name;   // Windows-1252, at most 63 characters
};

// The papers a printer offers, under the print system's names; the PDF
// printer offers the papers of the Page Setup list under its names.
std::vector<Paper> PapersOf(const std::string& device)
{
    std::vector<Paper> papers;
    const QPrinterInfo info = QPrinterInfo::printerInfo(AnsiToQString(device));
    if (!info.isNull()) {
        for (const QPageSize& size : info.supportedPageSizes())
            papers.push_back({size, QStringToAnsi(size.name()).substr(0, 63)});
        return papers;
    }
    // A device the print system does not know gets the application's own paper table instead: each
    // code from 1 to 118 that is not hidden and has a known size. For example, 2100 by 2970 tenths
    // becomes a 210 by 297 mm page.
    for (int code = 1; code <= 118; ++code) {
        int width = 0, length = 0;
        if (!IsPaperSizeHidden(code) && LookupPaperSize(code, width, length))
            papers.push_back({QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter),
                              GetPaperSizeName(code).substr(0, 63)});
    }
    return papers;
}

int Tenths(double millimetres)
{
    // Rounds to the nearest tenth, so 297.04 mm gives 2970.
    return int(std::lround(millimetres * 10));
}
} // namespace

bool CQtPrinterService::OpenPrinter(const std::string& device)
{
    return IsDesktopPrinter(device);
}

int CQtPrinterService::DevModeSize(const std::string& device)
{
    return IsDesktopPrinter(device) ? int(devmode::kPublicBytes) : -1;
}

bool CQtPrinterService::FillDevMode(const std::string& device, BYTE* out, size_t size)
{
    if (!out || !IsDesktopPrinter(device))
        return false;
    HGLOBAL block = NewDevModeBlock(DesktopPrinterDefaults(device));
    if (!block)
        return false;
    {
        CGlobalLock lock(block);
        // At most size bytes are copied, so a smaller buffer receives only the leading part of the
        // block.
        std::memcpy(out, lock.data(), std::min(size, lock.size()));
    }
    GlobalFree(block);
    return true;
}

int CQtPrinterService::DeviceCapabilities(const std::string& device, const std::string& /*port*/, int index,
                                          std::vector<int>* output)
{
    if (!IsDesktopPrinter(device))
        return -1;
    // 90 is the DeviceCapabilities answer for a landscape that is portrait turned by 90 degrees.
    if (index == DC_ORIENTATION)
        return 90;
    if (index != DC_PAPERS && index != DC_PAPERSIZE)
        return -1;
    const std::vector<Paper> papers = PapersOf(device);
    if (output) {
        output->clear();
        for (const Paper& paper : papers) {
            const QSizeF mm = paper.size.size(QPageSize::Millimeter);
            // The shorter side is always the width, so 297 by 210 mm comes out as 2100 by 2970.
            // DC_PAPERS adds one code per paper, and DC_PAPERSIZE adds two numbers per paper.
            const int width = Tenths(std::min(mm.width(), mm.height()));
            const int length = Tenths(std::max(mm.width(), mm.height()));
            if (index == DC_PAPERS) {
                output->push_back(PaperCodeForSize(width, length));
            } else {
                output->push_back(width);
                output->push_back(length);
            }
        }
    }
    // The paper count is returned even when output is null.
    return int(papers.size());
}

int CQtPrinterService::DevicePaperNames(const std::string& device, const std::string& /*port*/,
                                        std::vector<std::string>* names)
{
    if (!IsDesktopPrinter(device))
        return -1;
    const std::vector<Paper> papers = PapersOf(device);
    if (names) {
        names->clear();
        for (const Paper& paper : papers)
            names->push_back(paper.name);
    }
    return int(papers.size());
}

bool CQtPrinterService::GetDeviceCaps(const DevNamesStrings& names, HGLOBAL devMode, PrinterDeviceCaps& caps)
{
    if (!IsDesktopPrinter(names.device))
        return false;
    DevModeFields f;
    ReadDevModeFields(devMode, f);
    // A different paper or orientation makes a separate cache entry instead of reusing one.
    const std::string key = names.device + '|' + std::to_string(names.flags & DN_DEFAULTPRN) + '|' +
                            std::to_string(f.paperSize) + '|' + std::to_string(f.paperLength) + '|' +
                            std::to_string(f.paperWidth) + '|' + std::to_string(f.orientation);
    if (const auto known = m_caps.find(key); known != m_caps.end()) {
        caps = known->second;
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    // ConfigurePrinter takes a DEVNAMES handle, so a block is built from the strings just for this
    // call and freed right after.
    HGLOBAL devNames = NewDevNamesBlock(names);
    ConfigurePrinter(printer, devMode, devNames);
    GlobalFree(devNames);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF paper = layout.fullRect();
    const QMarginsF border = layout.minimumMargins();
    caps.logPixelsX = caps.logPixelsY = printer.resolution();
    // Device pixels from millimetres: 210 mm at 1200 dpi is 210 / 25.4 * 1200, about 9921.
    // horzSize and vertSize are truncated whole millimetres of the printable area; for example,
    // 210 mm minus two 6.35 mm margins gives 197.
    caps.physicalWidth = int(std::lround(paper.width() / 25.4 * caps.logPixelsX));
    caps.physicalHeight = int(std::lround(paper.height() / 25.4 * caps.logPixelsY));
    caps.horzSize = int(paper.width() - border.left() - border.right());
    caps.vertSize = int(paper.height() - border.top() - border.bottom());
    // A result without a resolution reports false and is not stored in m_caps.
    if (caps.logPixelsX <= 0)
        return false;
    m_caps[key] = caps;
    return true;
}

bool CQtPrinterService::GetDefaultPrinter(HGLOBAL& devMode, HGLOBAL& devNames)
{
    const std::string device = DesktopDefaultPrinter();
    DevNamesStrings names;
    names.driver = "qtprint";
    names.device = device;
    // The PDF printer gets the FILE: port and any other printer gets CUPS:, and both are flagged
    // as the default printer.
    names.port = device == kPdfPrinterName ? "FILE:" : "CUPS:";
    names.flags = DN_DEFAULTPRN;
    devMode = NewDevModeBlock(DesktopPrinterDefaults(device));
    devNames = NewDevNamesBlock(names);
    return devMode && devNames;
}

bool CQtPrinterService::GetDefaultPaperSize(int& width, int& length)
{
    // Only a real printer counts: the PDF printer that stands in when there
    // is none has no paper of its own.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || !info.defaultPageSize().isValid())
        return false;
    const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
    width = Tenths(std::min(mm.width(), mm.height()));
    length = Tenths(std::max(mm.width(), mm.height()));
    // For example, a default Letter page of 215.9 by 279.4 mm gives 2159 and 2794.
    return width > 0 && length > 0;
}
