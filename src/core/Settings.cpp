/*
 * Loads and saves the program settings through the application profile, driven by the settings
 * table, where each entry's kind decides how its variable is read or written. Loading reads every
 * entry except write-only ones. A temporary entry goes into a local instead of its variable, and
 * ApplyLoadRules then repairs ranges and applies fixed rules in a set order. Saving walks a
 * separate null-ended key order inside one registry batch and flushes it. The launch flag and
 * toolbar button lists are kept in their own keys.
 */
#include "core/Settings.h"

#include "core/CAppProfile.h"
#include "core/SettingsTable.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "core/Trace.h"
#include "platform/NumText.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"

#include <QLocale>

#include <charconv>
#include <cstring>

namespace {
constexpr const char* kSectionSystem = "System";
constexpr const char* kSectionOptions = "Options";
constexpr const char* kDecisionSeparator = "\\sect ";
constexpr size_t kToolbarTextLimit = 260;

// Reads Metric as it stands, so a grid default resolved while loading depends on whether Metric
// came earlier in the table.
int GridDefault()
{
    return Metric ? 50 : 32;
}

// kGridDefault and kMetricDefault are sentinel values in defInt for defaults that are computed at
// the time of use.
int ResolvedDefault(const SettingDef& d)
{
    if (d.defInt == kGridDefault)
        return GridDefault();
    if (d.defInt == kMetricDefault)
        return SystemUsesMetric() ? 1 : 0;
    return d.defInt;
}

// The cast trusts the table: each entry's var must point to a variable of its kind's type.
void LoadOne(const SettingDef& d)
{
    CAppProfile& p = AfxGetAppProfile();
    switch (d.kind) {
    case SettingKind::Int: {
        *static_cast<int*>(d.var) = int(p.GetProfileInt(d.section, d.key, ResolvedDefault(d)));
        break;
    }
    case SettingKind::Color:
        *static_cast<COLORREF*>(d.var) = p.GetProfileColor(d.section, d.key, COLORREF(d.defInt));
        break;
    case SettingKind::Real:
        *static_cast<double*>(d.var) = p.GetProfileReal(d.section, d.key, d.defReal);
        break;
    case SettingKind::Text:
        *static_cast<std::string*>(d.var) = p.GetProfileString(d.section, d.key, "");
        break;
    case SettingKind::Time: {
        const std::string text = p.GetProfileString(d.section, d.key, "");
        int64_t v = d.defInt;
        // std::from_chars takes an optional '-', no blanks and no '+'. "123abc" still yields 123;
        // text with no leading digits keeps the default.
        auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        *static_cast<int64_t*>(d.var) = res.ec == std::errc() ? v : d.defInt;
        break;
    }
    }
}

bool WriteOne(const SettingDef& d)
{
    CAppProfile& p = AfxGetAppProfile();
    switch (d.kind) {
    case SettingKind::Int: return p.WriteProfileInt(d.section, d.key, *static_cast<int*>(d.var));
    case SettingKind::Color:
        return p.WriteProfileColor(d.section, d.key, *static_cast<COLORREF*>(d.var));
    case SettingKind::Real:
        return p.WriteProfileReal(d.section, d.key, *static_cast<double*>(d.var));
    case SettingKind::Text:
        return p.WriteProfileString(d.section, d.key, *static_cast<std::string*>(d.var));
    case SettingKind::Time:
        // Written as decimal text so that LoadOne's from_chars reads it back.
        return p.WriteProfileString(d.section, d.key,
                                    StrPrintf("%lld", static_cast<long long>(*static_cast<int64_t*>(d.var))));
    }
    return false;
}

// An empty text gets the two default entries. A text ending in "\sect" without its space, such as
// "\sect yes\sect", gets the space so that it ends in a whole separator. The size test keeps the
// compare inside the string.
void CompleteDecisionText()
{
    const std::string sep = kDecisionSeparator;
    const std::string stem = sep.substr(0, sep.size() - 1);
    if (AutoLabelDecisionTxt.empty())
        AutoLabelDecisionTxt = "\\sect y\\sect n";
    else if (AutoLabelDecisionTxt.size() >= sep.size() &&
             AutoLabelDecisionTxt.compare(AutoLabelDecisionTxt.size() - stem.size(), stem.size(),
                                          stem) == 0)
        AutoLabelDecisionTxt += ' ';
}

// Every integer and time setting outside its range (or set) takes its default,
// in table order, so that Metric is sound before the grid defaults follow it.
void RepairFromTable()
{
    for (const SettingDef& d : SettingsTable()) {
        if (!d.var || (d.flags & kWriteOnly))
            continue;
        if (d.kind == SettingKind::Int) {
            int& v = *static_cast<int*>(d.var);
            if (!SettingValueValid(d, v))
                v = ResolvedDefault(d);
        } else if (d.kind == SettingKind::Time) {
            int64_t& v = *static_cast<int64_t*>(d.var);
            if (!SettingValueValid(d, v))
                v = d.defInt;
        }
    }
}

// Rules applied after every value has been read, in the table's order.
void ApplyLoadRules(int autoStapleLabels)
{
    // Repair runs first so that the rules below see values within range.
    RepairFromTable();
    if (ScreenHeight < 2.0 || ScreenHeight > 50.0)
        ScreenHeight = 9.0;
    if (AttachMode == 2)
        AttachMode = 1;
    CompleteDecisionText();
    // 2 defers to the temporary value read at load; when that is also 2, the result is 0.
    if (SnapToFigLblSlots == 2)
        SnapToFigLblSlots = autoStapleLabels != 2 ? autoStapleLabels : 0;
    // Only odd handle sizes are kept; any even one becomes 7.
    if (HandleSize % 2 == 0)
        HandleSize = 7;
    if (LastEnd.empty())
        LastEnd = "block";
    g_nShowPageState = ShowPage;
}
} // namespace

bool SystemUsesMetric()
{
    return QLocale::system().measurementSystem() == QLocale::MetricSystem;
}

// autoStapleLabels stays 2 when the table has no temporary entry, which makes the rule in
// ApplyLoadRules give 0.
void CfgLoadAll()
{
    DiagPrintf("STAT  CfgLoadAll()\n");
    int autoStapleLabels = 2;
    for (const SettingDef& d : SettingsTable()) {
        if (d.flags & kWriteOnly)
            continue;
        if (d.flags & kTemporary) {
            autoStapleLabels = int(AfxGetAppProfile().GetProfileInt(d.section, d.key, d.defInt));
            if (!SettingValueValid(d, autoStapleLabels))
                autoStapleLabels = d.defInt;
            continue;
        }
        LoadOne(d);
    }
    ApplyLoadRules(autoStapleLabels);
}

bool CfgWriteAll()
{
    // One batch: the profile file is replaced once, whole, so a failed save
    // leaves the previous settings intact rather than half of each.
    CRegistryBatch batch;
    for (const char* const* key = SettingsWriteOrder(); *key; ++key) {
        const SettingDef* d = FindSetting(*key);
        Q_ASSERT(d);
        if (!d)
            return false;
        // "First" is always written as 0, whatever its variable holds.
        if (std::strcmp(d->key, "First") == 0) {
            if (!AfxGetAppProfile().WriteProfileInt(d->section, d->key, 0))
                return false;
        } else if (!WriteOne(*d)) {
            // Any key that fails ends the save at once, and the flush is never reached.
            return false;
        }
    }
    return RegistryFlush();
}

bool CfgSaveAll()
{
    DiagPrintf("STAT  CfgSaveAll()\n");
    bool ok = CfgWriteAll();
    if (!ok)
        MsgBoxResPrintf(MB_ICONEXCLAMATION, 470);
    return ok;
}

// Returns the value found before setting the flag to 1, so a nonzero result means it was already
// set. It also returns 0 when the write fails.
int CfgSetLaunching()
{
    CAppProfile& p = AfxGetAppProfile();
    int was = int(p.GetProfileInt(kSectionSystem, "Launching", 0));
    if (!p.WriteProfileInt(kSectionSystem, "Launching", 1))
        return 0;
    return was;
}

bool CfgClearLaunching()
{
    return AfxGetAppProfile().WriteProfileInt(kSectionSystem, "Launching", 0);
}

// Stored as "count c1 c2 …". Example: 70 three-digit codes make 282 characters, and dropping codes
// from the end reaches 64, whose "64 …" text is 258 characters.
bool CfgSaveToolbarItem(int toolbar, const int* codes, int count)
{
    // The stored list stays shorter than 260 characters: buttons that do not
    // fit are dropped from the end of the bar.
    std::string text;
    for (;;) {
        text = StrPrintf("%d", count);
        for (int i = 0; i < count; ++i)
            text += StrPrintf(" %d", codes[i]);
        if (text.size() < kToolbarTextLimit || count <= 0)
            break;
        --count;
    }
    const std::string key = StrPrintf("%s_%d", "Toolbar", toolbar);
    return AfxGetAppProfile().WriteProfileString(kSectionOptions, key.c_str(), text);
}

bool CfgLoadToolbarItem(int toolbar, int* codes, int capacity, int& count)
{
    const std::string key = StrPrintf("%s_%d", "Toolbar", toolbar);
    const std::string text = AfxGetAppProfile().GetProfileString(kSectionOptions, key.c_str(), "");
    // count is 0 before any early return, so a caller never sees a stale count.
    count = 0;
    if (text.empty())
        return false;
    auto n = ScanInt(text);
    count = n ? *n : 0;
    if (count <= 0)
        return false;
    if (count > capacity)
        count = capacity;
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        size_t blank = text.find(' ', pos);
        // A text with fewer codes than its count yields only the codes present. A code that does
        // not parse is stored as 0.
        if (blank == std::string::npos) {
            count = i;
            break;
        }
        pos = blank + 1;
        auto code = ScanInt(std::string_view(text).substr(pos));
        codes[i] = code ? *code : 0;
    }
    return count > 0;
}
