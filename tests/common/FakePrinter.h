/*
 * Installs itself as the process-wide printer service for its lifetime and puts the previous one
 * back when destroyed. Every query finds a printer by exact device name and answers -1 or false
 * for an unknown one. DEVMODE blocks come from DriverFields, with the printer's first paper and
 * its driver version. GetDeviceCaps turns a page in tenths of a millimetre into pixels at the
 * printer's dpi and millimetres inside the margins, and counts each call.
 */
#pragma once
// A printer service for tests: printers with their papers, margins, versions
// and landscape support, installed for the lifetime of the object.
#include "document/PaperSizes.h"
#include "platform/DevModeBlock.h"
#include "platform/PrinterSeam.h"

#include <cstring>
#include <string>
#include <vector>

class CFakePrinterService : public IPrinterService {
public:
    struct Printer {
        std::string name;
        std::vector<int> codes{1, 9};              // DC_PAPERS
        std::vector<int> sizes{2159, 2794, 2100, 2970}; // DC_PAPERSIZE pairs
        std::vector<std::string> names{"US Letter", "ISO A4"}; // DC_PAPERNAMES
        int marginTenths = 64;                     // unprintable border on each side
        WORD driverVersion = 0x0100;
        bool landscape = true;
        int dpi = 600;
        int paperCountOverride = 0;               // a driver announcing a bad count
    };

    // Instances must be destroyed in reverse order of creation, or a later destructor reinstalls a
    // service that is already gone.
    CFakePrinterService() : m_previous(GetPrinterService()) { SetPrinterService(this); }
    ~CFakePrinterService() override { SetPrinterService(m_previous); }

    // The returned reference points into the vector, so set up each printer before the next Add,
    // whose push_back may reallocate.
    Printer& Add(const std::string& name)
    {
        printers.push_back(Printer{});
        printers.back().name = name;
        return printers.back();
    }

    bool OpenPrinter(const std::string& device) override { return Find(device) != nullptr; }
    // Every known printer reports the public DEVMODE size, whatever its driver version.
    int DevModeSize(const std::string& device) override { return Find(device) ? int(devmode::kPublicBytes) : -1; }
    bool FillDevMode(const std::string& device, BYTE* out, size_t size) override
    {
        const Printer* p = Find(device);
        if (!p)
            return false;
        HGLOBAL h = NewDevModeBlock(DriverFields(*p));
        {
            CGlobalLock lock(h);
            // Copies the smaller of the caller's size and the block's size, and the block is freed
            // once copied.
            std::memcpy(out, lock.data(), std::min(size, lock.size()));
        }
        GlobalFree(h);
        return true;
    }
    int DeviceCapabilities(const std::string& device, const std::string&, int index,
                           std::vector<int>* output) override
    {
        const Printer* p = Find(device);
        if (!p)
            return -1;
        // Answers only whether landscape is supported (90 or 0) and fills no output.
        if (index == DC_ORIENTATION)
            return p->landscape ? 90 : 0;
        // A nonzero override replaces the count but not the vector, so the two can disagree; for
        // example, an override of 5 with two codes returns 5 and two codes. Any index other than
        // DC_PAPERS gets the size pairs.
        const int n = p->paperCountOverride ? p->paperCountOverride : int(p->codes.size());
        if (output)
            *output = index == DC_PAPERS ? p->codes : p->sizes;
        return n;
    }
    int DevicePaperNames(const std::string& device, const std::string&, std::vector<std::string>* names) override
    {
        const Printer* p = Find(device);
        if (!p)
            return -1;
        if (names)
            *names = p->names;
        return int(p->names.size());
    }
    bool GetDeviceCaps(const DevNamesStrings& names, HGLOBAL devMode, PrinterDeviceCaps& caps) override
    {
        // The count also includes calls for unknown printers and unreadable blocks.
        ++deviceContexts;
        const Printer* p = Find(names.device);
        DevModeFields f;
        if (!p || !ReadDevModeFields(devMode, f))
            return false;
        // The DEVMODE's own width and length are used unless its paper code is one of the
        // printer's, in which case that code's size pair replaces them.
        int w = f.paperWidth, l = f.paperLength;
        for (size_t i = 0; i < p->codes.size(); ++i)
            if (p->codes[i] == f.paperSize) {
                w = p->sizes[2 * i];
                l = p->sizes[2 * i + 1];
            }
        // The swap comes after the lookup, so the caps describe the turned page.
        if (f.orientation == DMORIENT_LANDSCAPE)
            std::swap(w, l);
        caps.logPixelsX = caps.logPixelsY = p->dpi;
        // US Letter at 600 dpi: 2159 × 600 / 254 = 5100 pixels wide and 2794 gives 6600; with
        // 64-tenth margins horzSize is (2159 − 128) / 10 = 203 mm.
        caps.physicalWidth = int(w * p->dpi / 254.0 + 0.5);
        caps.physicalHeight = int(l * p->dpi / 254.0 + 0.5);
        caps.horzSize = (w - 2 * p->marginTenths) / 10;
        caps.vertSize = (l - 2 * p->marginTenths) / 10;
        return true;
    }
    bool GetDefaultPrinter(HGLOBAL& devMode, HGLOBAL& devNames) override
    {
        const Printer* p = Find(defaultPrinter);
        if (!p)
            return false;
        devMode = NewDevModeBlock(DriverFields(*p));
        devNames = MakeDevNames(p->name, DN_DEFAULTPRN);
        return true;
    }

    // The default printer's first paper.
    bool GetDefaultPaperSize(int& width, int& length) override
    {
        const Printer* p = Find(defaultPrinter);
        // Needs at least one width and length pair.
        if (!p || p->sizes.size() < 2)
            return false;
        width = p->sizes[0];
        length = p->sizes[1];
        return true;
    }

    static HGLOBAL MakeDevNames(const std::string& device, WORD flags = 0)
    {
        DevNamesStrings n;
        n.driver = "fake";
        n.device = device;
        n.port = "LPT1:";
        n.flags = flags;
        return NewDevNamesBlock(n);
    }
    // A DEVMODE of the printer's driver with the given page.
    HGLOBAL MakeDevMode(const std::string& device, int paper, int orientation, int length = 0, int width = 0)
    {
        // The device must already have been added, because the lookup result is used without a
        // check.
        DevModeFields f = DriverFields(*Find(device));
        f.paperSize = short(paper);
        f.orientation = short(orientation);
        // A zero length and width leave the page to the paper code.
        f.paperLength = short(length);
        f.paperWidth = short(width);
        return NewDevModeBlock(f);
    }

    std::vector<Printer> printers;
    std::string defaultPrinter;
    // The number of GetDeviceCaps calls so far.
    int deviceContexts = 0;

private:
    const Printer* Find(const std::string& name) const
    {
        for (const Printer& p : printers)
            if (p.name == name)
                return &p;
        return nullptr;
    }
    static DevModeFields DriverFields(const Printer& p)
    {
        DevModeFields f;
        f.deviceName = p.name;
        f.driverVersion = p.driverVersion;
        f.fields = DM_ORIENTATION | DM_PAPERSIZE;
        // A printer with no codes reports paper code 1.
        f.paperSize = short(p.codes.empty() ? 1 : p.codes[0]);
        return f;
    }

    IPrinterService* m_previous;
};
