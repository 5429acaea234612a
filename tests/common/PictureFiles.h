#pragma once
// Picture files built byte by byte, sound or damaged, so that a test shows
// exactly which header field it feeds.
#include "platform/MetaFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <vector>

// A bitmap file: file header, 40-byte info header of the given size and
// depth, a full colour table for a depth up to 8 bits (so that an odd depth
// is the only thing wrong with it), then `pixelBytes` bytes of grey rows
// (every row the header asks for when -1).
inline QByteArray BitmapFile(LONG width, LONG height, WORD bits, qsizetype pixelBytes = -1)
{
    const qsizetype palette = bits <= 8 ? qsizetype(4) << bits : 0;
    const qsizetype stride = (qsizetype(bits) * std::abs(width) + 31) / 32 * 4;
    if (pixelBytes < 0)
        pixelBytes = stride * std::abs(height);
    QByteArray file(14 + 40 + palette + pixelBytes, '\0');
    auto put = [&file](int at, int32_t v, int n) { std::memcpy(file.data() + at, &v, size_t(n)); };
    file[0] = 'B';
    file[1] = 'M';
    put(2, int32_t(file.size()), 4);
    put(10, int32_t(14 + 40 + palette), 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, bits, 2);
    // Grey, so that no clean-up step makes the picture transparent.
    std::memset(file.data() + 14 + 40 + palette, 0x80, size_t(pixelBytes));
    return file;
}

// The packed bitmap a clipboard carries: the file without its file header.
inline std::vector<BYTE> PackedBitmap(const QByteArray& file)
{
    return std::vector<BYTE>(file.begin() + 14, file.end());
}

inline QByteArray BytesOf(const std::vector<BYTE>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// An enhanced metafile with no drawing, its frame (0.01 mm) as given.
inline QByteArray EnhancedMetafile(RECT frame)
{
    return BytesOf(CEmfBuilder({0, 0, 99, 99}, frame).Finish());
}

inline QString WritePictureFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}
