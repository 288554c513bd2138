// The parts of the client that one fuzz input drives; the input's first byte chooses one.
#pragma once

#include "fuzz/FuzzInput.h"

class CMainFrame;

// Server bytes, cut into chunks as the socket delivers them, through line assembly and
// interpretation into the channel windows.
void FuzzInterpreter(CMainFrame* pFrame, FuzzInput& input);
// Appends, replacements and whole texts on a text model, with every query after each.
void FuzzTextModel(FuzzInput& input);
// The read-only pane's view: replace, set-all, selection, keys, copy and a forced paint.
void FuzzTextView(FuzzInput& input);
// Appends to a channel window's pane, then its save, checked against the bytes given.
void FuzzPaneSave(FuzzInput& input);
// Lines, PONGs, connection-established and the welcome through the send path to a real
// loopback connection whose peer reads or stops reading.
void FuzzSendPath(FuzzInput& input);
