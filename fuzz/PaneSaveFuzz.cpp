/*
 * Feeds pieces of the input to the end of a channel window's pane, saves its document to a
 * temporary folder and reads the file back. The file must equal the pane's text, and that text
 * must equal everything given, or its tail once the pane has dropped some. The window and the
 * folder are shared by all inputs, so each run sets the limit and empties the pane first.
 */
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/tolmaven.h"
#include "channel/tolmadoc.h"
#include "channel/tolmavw.h"
#include "fuzz/FuzzTargets.h"

namespace {

constexpr std::size_t kMaxPiece = 1024;

// A folder of its own for the saves, made once.
const std::string& SaveFolder() {
    static const std::string folder = [] {
        std::string pattern = (getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp");
        pattern += "/tolmaven-fuzz-XXXXXX";
        // mkdtemp writes the chosen name into the string's own buffer. A failure leaves the folder
        // name empty, which FuzzPaneSave checks before it saves.
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }();
    return folder;
}

std::string ReadWhole(const std::string& path) {
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than its ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void FuzzPaneSave(FuzzInput& input) {
    CTolmavenView* pPane = theApp.FindChannelPane("#save");
    FuzzCheck(pPane != nullptr && !SaveFolder().empty(), "the save's window and folder exist");
    auto* pDoc = static_cast<CTolmavenDoc*>(pPane->GetDocument());
    // An even byte gives a limit of 1 to 4001, an odd one passes 0.
    pPane->SetLimitText(input.Byte() % 2 == 0 ? 1 + input.Number(4000) : 0);
    pPane->SetWindowText("");
    // The pane gets what a server line can carry: bytes up to a zero byte.
    std::string given;
    bool cut = false;
    while (!input.IsEmpty()) {
        std::string piece = input.Bytes(kMaxPiece);
        // Without a zero byte find returns npos, and substr then keeps the whole piece.
        piece = piece.substr(0, piece.find('\0'));
        const int before = pPane->GetWindowTextLength();
        // An empty selection at the end turns the replacement into an append.
        pPane->SetSel(before, before);
        pPane->ReplaceSel(CString(piece));
        given += piece;
        CString kept;
        pPane->GetWindowText(kept);
        // Stays set once the pane holds fewer bytes than it was given, because the final check
        // must then accept a tail.
        cut = cut || kept.GetLength() < static_cast<int>(given.size());
        FuzzCheck(pPane->GetWindowTextLength() <= pPane->GetLimitText(), "pane within its limit");
    }
    const std::string path = SaveFolder() + "/pane.txt";
    FuzzCheck(pDoc->OnSaveDocument(path.c_str()) != FALSE, "the save succeeds");
    CString kept;
    pPane->GetWindowText(kept);
    const std::string saved = ReadWhole(path);
    FuzzCheck(saved == kept.str(), "the file holds the pane's bytes");
    // If "abcdef" was given and the pane kept "def", the file must end the given text; with
    // nothing dropped only the full text passes.
    FuzzCheck(cut ? EndsWith(given, saved) : saved == given,
              "the file holds the bytes given, or the newest of them");
}
