// Keeps a message within the 512 bytes of a server line: the text is cut into pieces, each sent
// as head + piece + tail, so that every line fits even after the server puts the sender's
// ":nick!user@host " in front of it when it relays the message.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CLineSplitter {
public:
    // The longest command line a server accepts, without its CR LF.
    static constexpr int kMaxLine = 510;
    // Room for the user and the host in the relayed prefix, as servers allow them at most.
    static constexpr int kUserRoom = 10;
    static constexpr int kHostRoom = 63;

    // The longest line the client may send as nickname: kMaxLine less ":nick!user@host ".
    static int MaxSentLine(const CString& strNickname);

    // strHead + piece + strTail for each piece of strText, in order, none longer than nMaxLine.
    // A piece ends at the last blank that fits, which starts the next piece (servers drop blanks
    // at the end of a line), or else where it fits without cutting a UTF-8 character; an empty
    // text gives no line.
    static void Split(const CString& strHead, const CString& strText, const CString& strTail,
                      int nMaxLine, CStringList& listLines);

private:
    static int PieceLength(std::string_view text, int nRoom);
};
