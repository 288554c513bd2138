/*
 * Refills a reused action, measuring the text before joining it; the pieces must not view its own
 * strings.
 */
#include "frame/ircaction.h"

void CIrcAction::Set(Kind kind, std::string_view channel,
                     std::initializer_list<std::string_view> text) {
    nKind = kind;
    // A private message is marked after this call.
    bPrivate = FALSE;
    strChannel.Empty();
    strChannel.Append(channel);
    size_t nLength = 0;
    for (const std::string_view piece : text) {
        nLength += piece.size();
    }
    strText.Empty();
    strText.Preallocate(static_cast<int>(nLength));
    for (const std::string_view piece : text) {
        strText.Append(piece);
    }
}
