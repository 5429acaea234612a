/*
 * Reads and writes application settings either in a private ini file next to the profile folder
 * or, after SetRegistryKey, under one registry key per section. Each typed getter goes through the
 * string lookup and falls back to its default when the entry is absent or does not parse. Each
 * typed setter formats the value as text and writes it through WriteProfileString. One profile per
 * process is created lazily by AfxGetAppProfile and dropped by ResetAppProfile.
 */
#include "core/CAppProfile.h"

#include "platform/CProfileStore.h"
#include "platform/NumText.h"
#include "platform/Registry.h"

#include <QDir>

#include <algorithm>

namespace {
// The lazily created process profile; after ResetAppProfile the next AfxGetAppProfile call builds
// a new one and loads the file again.
std::unique_ptr<CAppProfile> g_profile;

// priv is only dereferenced when registry is false.
std::optional<std::string> ReadValue(const CProfileStore* priv, bool registry,
                                     const std::string& subkey, const char* section,
                                     const char* entry)
{
    if (registry)
        return RegistryGetValue(HKEY_CURRENT_USER, subkey, entry);
    return priv->GetValue(section, entry);
}
} // namespace

CAppProfile::CAppProfile() : m_private(std::make_unique<CProfileStore>(PrivateIniPath()))
{
    // Loaded even if the registry is used later, since SetRegistryKey can only be called after
    // construction.
    m_private->Load();
}

CAppProfile::~CAppProfile()
{
    // Unhooks the store from the registry layer before the store itself is destroyed.
    RegistryForgetStore(*m_private);
}

QString CAppProfile::PrivateIniPath()
{
    // The registry stand-in lives in "<config>/Morlaven Software"; the private
    // file lies beside that folder.
    QDir company(GetProfileFolder());
    // Goes one level up from the profile folder and names the file after the application.
    return QDir::cleanPath(company.absolutePath() + "/..") + "/" +
           QString::fromStdString(GetRegistryAppName()) + ".ini";
}

void CAppProfile::SetRegistryKey(const std::string& company)
{
    m_company = company;
    // From here on every read and write goes to the registry; the loaded ini store is no longer
    // consulted.
    m_useRegistry = true;
}

std::string CAppProfile::SubKey(const char* section) const
{
    // For example, section "Settings" gives Software\<company>\<app>\Settings under
    // HKEY_CURRENT_USER.
    return "Software\\" + m_company + "\\" + GetRegistryAppName() + "\\" + section;
}

UINT CAppProfile::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    auto text = ReadValue(m_private.get(), m_useRegistry, SubKey(section), section, entry);
    if (!text)
        return UINT(defaultValue);
    // A present but non-numeric value also yields the default; negative values wrap through the
    // UINT cast, so -1 becomes 0xFFFFFFFF.
    auto v = ScanInt(*text);
    return UINT(v ? *v : defaultValue);
}

BOOL CAppProfile::WriteProfileInt(const char* section, const char* entry, int value)
{
    return WriteProfileString(section, entry, StrPrintf("%d", value));
}

std::string CAppProfile::GetProfileString(const char* section, const char* entry,
                                          const char* defaultValue) const
{
    auto text = ReadValue(m_private.get(), m_useRegistry, SubKey(section), section, entry);
    // A stored empty string is returned as it is; a null default gives an empty string.
    return text ? *text : std::string(defaultValue ? defaultValue : "");
}

BOOL CAppProfile::WriteProfileString(const char* section, const char* entry,
                                     const std::string& value)
{
    if (m_useRegistry)
        return RegistrySetValue(HKEY_CURRENT_USER, SubKey(section), entry, value);
    m_private->SetValue(section, entry, value);
    // Inside a settings save the file is replaced once, at the end.
    return RegistryCommitStore(*m_private);
}

COLORREF CAppProfile::GetProfileColor(const char* section, const char* entry,
                                      COLORREF defaultValue) const
{
    const std::string text = GetProfileString(section, entry, "");
    if (text.empty())
        return defaultValue;
    // Expects three integers separated by single commas, and text after the third is not checked.
    // For example, "255,128,0" gives 255 + 256*128 = 0x0080FF; a missing comma or number gives the
    // default.
    int rgb[3];
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',')
                return defaultValue;
            ++pos;
        }
        size_t used = 0;
        auto v = ScanInt(std::string_view(text).substr(pos), &used);
        if (!v)
            return defaultValue;
        rgb[i] = *v;
        pos += used;
    }
    // Only green is cut to its byte; red and blue are added as they stand.
    const uint32_t red = uint32_t(rgb[0]), green = uint32_t(rgb[1]) & 0xFF, blue = uint32_t(rgb[2]);
    return COLORREF(red + 256u * green + 65536u * blue);
}

BOOL CAppProfile::WriteProfileColor(const char* section, const char* entry, COLORREF value)
{
    // Writes the three channels as decimal bytes separated by commas, the form GetProfileColor
    // reads.
    return WriteProfileString(section, entry,
                              StrPrintf("%d,%d,%d", GetRValue(value), GetGValue(value),
                                        GetBValue(value)));
}

double CAppProfile::GetProfileReal(const char* section, const char* entry,
                                   double defaultValue) const
{
    const std::string text = GetProfileString(section, entry, "");
    auto v = ScanDouble(text);
    if (!v)
        return defaultValue;
    // The value is rounded to float precision, so a stored "0.1" comes back as the float nearest
    // 0.1, not the double.
    return double(float(*v));
}

BOOL CAppProfile::WriteProfileReal(const char* section, const char* entry, double value)
{
    // Three decimals: 1.23456 is stored as "1.235".
    return WriteProfileString(section, entry, StrPrintf("%.3f", value));
}

CAppProfile& AfxGetAppProfile()
{
    // Created on first use, so the ini path is worked out and the file loaded at that point.
    if (!g_profile)
        g_profile = std::make_unique<CAppProfile>();
    return *g_profile;
}

void ResetAppProfile()
{
    g_profile.reset();
}
