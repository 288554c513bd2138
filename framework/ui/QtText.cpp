/*
 * Converts between byte strings and QString: bytes are read as UTF-8, or all of them as Latin-1
 * when any part is invalid, and text goes back as UTF-8.
 */
#include "framework/ui/QtText.h"

#include <QStringDecoder>

QString AfxToQString(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder.hasError()) {
        return text;
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

CString AfxFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return CString(utf8.constData(), static_cast<int>(utf8.size()));
}
