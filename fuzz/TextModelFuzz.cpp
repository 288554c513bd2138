/*
 * Drives a text model of its own through appends, replacements, whole texts and position queries
 * chosen by the input. After every step CheckModel recomputes the model's length, lines and line
 * starts from its bytes and compares them with what the model reports. The model lives for one
 * input, so no state passes to the next.
 */
#include <string>

#include "framework/text/AfxTextModel.h"
#include "fuzz/FuzzTargets.h"

namespace {

constexpr std::size_t kMaxPiece = 2048;

// The model's measures agree with each other and with its bytes.
void CheckModel(const AfxTextModel& model) {
    FuzzCheck(model.Length() >= 0 && model.Length() <= model.Limit(), "length within the limit");
    FuzzCheck(model.LineCount() >= 1, "at least one line");
    std::string joined;
    for (int i = 0; i < model.LineCount(); ++i) {
        // The separator goes between lines only, so a text that ends in a line break must show up
        // as having an empty last line.
        joined += (i > 0 ? "\r\n" : "") + std::string(model.LineBytes(i));
        FuzzCheck(AfxTextModel::UnitsOf(model.LineBytes(i)) == model.LineUnits(i), "line units");
        if (i > 0) {
            // The 2 is the line break's CR and LF: a line that starts at 0 with 5 units puts the
            // next start at 7.
            FuzzCheck(model.LineStart(i) == model.LineStart(i - 1) + model.LineUnits(i - 1) + 2,
                      "line starts follow each other");
            FuzzCheck(model.LineFromUnit(model.LineStart(i)) == i, "a line start is in its line");
        }
    }
    FuzzCheck(joined == model.Bytes(), "the lines are the bytes");
    FuzzCheck(AfxTextModel::UnitsOf(joined) == model.Length(), "the length is the bytes' units");
}

// nUnit may lie outside the text: clamping must bring it inside and change nothing when repeated,
// while LineFromUnit must answer with an existing line even for the raw value.
void CheckPosition(const AfxTextModel& model, int nUnit) {
    const int clamped = model.ClampPosition(nUnit);
    FuzzCheck(clamped >= 0 && clamped <= model.Length(), "a clamped position is in the text");
    FuzzCheck(model.ClampPosition(clamped) == clamped, "a clamped position stays");
    const int line = model.LineFromUnit(nUnit);
    FuzzCheck(line >= 0 && line < model.LineCount(), "a position has a line");
}

}  // namespace

void FuzzTextModel(FuzzInput& input) {
    // Small limits make the pane overflow often; a large one spans several blocks.
    const int limit = input.Byte() % 4 == 0 ? 40000 + input.Number(65535) : 1 + input.Number(600);
    AfxTextModel model(limit);
    while (!input.IsEmpty()) {
        const int length = model.Length();
        switch (input.Byte() % 6) {
            case 0:
            case 1:
                model.Append(input.Bytes(kMaxPiece));
                break;
            case 2: {
                // Positions run from -1 to one past the end: for a length of 10, from -1 to 11.
                // Start may also come out greater than end.
                const int start = input.Number(length + 2) - 1;
                const int end = input.Number(length + 2) - 1;
                model.Replace(start, end, input.Bytes(kMaxPiece));
                break;
            }
            case 3:
                model.SetText(input.Bytes(kMaxPiece * 4));
                break;
            case 4:
                // One long line of up to 40000 units, which can exceed a small limit by itself.
                model.Append(std::string(input.Number(40000), 'x') + "\r\n");
                break;
            default:
                // Reaches from -1 to two past the end, so both sides of the clamp are tried.
                CheckPosition(model, input.Number(length + 3) - 1);
                break;
        }
        CheckModel(model);
    }
}
