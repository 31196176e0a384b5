#include "json/StringPool.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lumora {

namespace {

// Valid UTF-8 to UTF-16; -1 for anything else (overlong forms, surrogates, beyond U+10FFFF,
// truncated sequences), which is left to Qt's own conversion and its replacement characters.
qsizetype decodeUtf8(std::string_view in, char16_t *out)
{
    char16_t *const start = out;
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    const auto *const end = p + in.size();
    while (p < end) {
        // Plain ASCII a block at a time: most texts are ids, days and other ASCII.
#ifdef __SSE2__
        if (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(bytes) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
                p += 16;
                out += 16;
                continue;
            }
        }
#endif
        std::uint64_t chunk;
        if (end - p >= 8 && (std::memcpy(&chunk, p, 8), (chunk & 0x8080808080808080ULL) == 0)) {
            for (int i = 0; i < 8; ++i)
                out[i] = p[i];
            p += 8;
            out += 8;
            continue;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            *out++ = b;
            ++p;
            continue;
        }
        char32_t c;
        int extra;
        char32_t minimum;
        if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            return -1;
        }
        if (end - p <= extra)
            return -1;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return -1;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return -1;
        p += extra + 1;
        if (c >= 0x10000) {
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(c);
        }
    }
    return out - start;
}

class Pool {
public:
    ~Pool();

    QString make(std::string_view utf8)
    {
        const auto size = qsizetype(utf8.size());
        // A UTF-8 text never has more UTF-16 units than bytes; one more for the terminating NUL.
        if (size > m_left - 1)
            startBlock();
        const qsizetype length = decodeUtf8(utf8, m_next);
        if (length < 0)
            return QString::fromUtf8(utf8.data(), size);
        m_next[length] = u'\0';
        // Hand out one of the references taken in advance: no atomic operation per text.
        QString::DataPointer piece(m_block.data_ptr().d, m_next, length);
        --m_unusedReferences;
        m_next += length + 1;
        m_left -= length + 1;
        return QString(std::move(piece));
    }

    static constexpr qsizetype blockSize = 8192;
    static constexpr qsizetype largestPooled = 256;

private:
    void startBlock()
    {
        returnUnusedReferences();
        m_block = QString(blockSize, Qt::Uninitialized);
        m_next = m_block.data_ptr().ptr;
        m_left = blockSize + 1;
        // Enough for the most texts the block can hold (each takes at least two units).
        m_unusedReferences = int(m_left / 2);
        m_block.data_ptr().d->ref_.fetchAndAddRelaxed(m_unusedReferences);
    }

    void returnUnusedReferences()
    {
        // The block's own reference in m_block stays, so this never frees it.
        if (m_unusedReferences > 0)
            m_block.data_ptr().d->ref_.fetchAndAddRelease(-m_unusedReferences);
        m_unusedReferences = 0;
    }

    QString m_block; // keeps the block alive while texts are still written into it
    char16_t *m_next = nullptr;
    qsizetype m_left = 0;
    int m_unusedReferences = 0;
};

thread_local Pool pool;
// Trivially destructible, so still readable while the thread's other objects are destroyed.
thread_local bool poolGone = false;

Pool::~Pool()
{
    returnUnusedReferences();
    poolGone = true;
}

} // namespace

QString pooledString(std::string_view utf8)
{
    if (utf8.empty())
        return QString();
    // Long texts gain nothing from sharing; Qt drops a leading byte order mark, so leave that to it.
    if (qsizetype(utf8.size()) > Pool::largestPooled || utf8.starts_with("\xEF\xBB\xBF") || poolGone)
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return pool.make(utf8);
}

} // namespace lumora
