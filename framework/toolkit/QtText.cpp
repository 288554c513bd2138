#include "framework/toolkit/QtText.h"

#include <QStringDecoder>
#include <algorithm>

#include "framework/base/Utf8.h"

namespace {

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

}  // namespace

QString AfxToQString(std::string_view bytes) {
    if (IsAscii(bytes)) {  // reads the same as UTF-8 and as Latin-1, and converts fastest
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    if (!AfxIsUtf8(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // A byte order mark at the start is a character of the text like any other, so that every
    // character of the bytes is one of the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

CString AfxFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return CString(utf8.constData(), static_cast<int>(utf8.size()));
}
