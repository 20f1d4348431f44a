/*
 * Converts between Windows-1252 bytes and QString one unit at a time, keeping the length, and
 * strips mnemonic marks.
 */
#include "qt_text.h"

#include "platform/text.h"

namespace platform::qt {
QString FromWindows1252(const std::string& bytes) {
    // Written in place: a list of a long series' months converts thousands of texts.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (char c : bytes) {
        *out++ = QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(c))));
    }
    return text;
}

std::string ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar qc : text) {
        bytes += static_cast<char>(UnicodeToWindows1252(qc.unicode()).value_or('?'));
    }
    return bytes;
}

QString WithoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark keeps what follows: "&File" gives "File", "A&&B" gives "A&B"; a last
        // "&" stays.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain.append(text[i]);
    }
    return plain;
}

}  // namespace platform::qt
